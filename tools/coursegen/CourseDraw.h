// CourseDraw: what the course generators share — a seeded draw that every standard library
// repeats exactly, segments with their defaults, the tally of the track laid so far, and
// drawing again from the next seed until a course passes the layout's drivability checks.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "Course.h"

namespace coursegen {

class CourseDraw {
 protected:
  CourseDraw(uint32_t seed, double difficulty);
  ~CourseDraw() = default;

  double Uniform(double lo, double hi);
  bool Chance(double p) { return Uniform(0, 1) < p; }
  static Segment Track(SegmentType type);
  /// The finish line (or a target) and the road to stop on after it.
  static void AddFinish(Course& c, bool target = false);

  /// Appends a block of track and keeps the tally: metres laid, heading, road height, metres
  /// since the last save point, and the speed the car leaves it with — 5 m/s off a lifter,
  /// gathered along a straight; the generator's `KeepSpeed` says the rest.
  void Add(Course& c, const Segment& s);
  /// The generator's own rule for the speed out of a block `Add` has just tallied.
  virtual void KeepSpeed(const Course& c, const Segment& s) = 0;
  /// The car gathers speed along `length` m, up to the course's cruise speed.
  void Accelerate(const Course& c, double length);

  // Course objects, drawn from a draw of their own so that the track stays what it was.
  bool ObjectChance(double p);
  /// A pickup; a magnet lies on the driving line (the course's autopilot takes every magnet on
  /// its way) and is followed by a line of coins out of the car's reach that only it pulls.
  void AddPickup(Course& c, Segment pickup);
  /// On a straight of `length` m driven at `speed` m/s: a checkpoint gate, a gravity drop or a
  /// coin sweeper, more often on harder courses.
  void AddStraightObjects(Course& c, double length, double speed);
  /// Rocks dropped onto the edges of the road ahead of a car at `speed` m/s, on a straight of
  /// `length` m.
  void AddDrop(Course& c, double speed, double length);
  int drops_ = 0;
  /// Calls `draw` with `seed`, then with later seeds, until the course it fills lays out; the
  /// course is rounded to centimetres first. False with `error` when no draw of many does.
  static bool DrawDrivable(uint32_t seed, const std::function<void(uint32_t, Course&)>& draw,
                           Course& out, std::string& error);

  std::mt19937 rng_;
  std::mt19937 objects_;
  double d_;  // difficulty, 0 to 1

  double laid_ = 0;       // metres of track so far
  double yaw_ = 0;        // heading (degrees)
  double height_ = 0;     // road height (m)
  double exitSpeed_ = 0;  // what the car has at the end of the track so far (m/s)
  double sinceSave_ = 0;  // metres since the last save point
  int jumps_ = 0;
};

}  // namespace coursegen
