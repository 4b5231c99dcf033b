// CourseDraw: what the course generators share — a seeded draw that every standard library
// repeats exactly, segments with their defaults, and drawing again from the next seed until a
// course passes the layout's drivability checks.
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

  double Uniform(double lo, double hi);
  bool Chance(double p) { return Uniform(0, 1) < p; }
  static Segment Track(SegmentType type);
  /// The finish line and the road to stop on after it.
  static void AddFinish(Course& c);
  /// Calls `draw` with `seed`, then with later seeds, until the course it fills lays out; the
  /// course is rounded to centimetres first. False with `error` when no draw of many does.
  static bool DrawDrivable(uint32_t seed, const std::function<void(uint32_t, Course&)>& draw,
                           Course& out, std::string& error);

  std::mt19937 rng_;
  double d_;  // difficulty, 0 to 1
};

}  // namespace coursegen
