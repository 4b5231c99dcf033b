// MegaRampGenerator: makes a mega-ramp course from a seed and a difficulty (0 the first level, 1
// the hardest). Mega-ramp courses are short and fast and nearly straight: huge climbs to tall
// decks, drives off their edges down to lower ones, long kicker launches over gaps; moving
// platforms and lifters join at the harder end. Every course it returns has passed the
// layout's drivability checks; when a draw fails them it draws again from the next seed.
#pragma once

#include <cstdint>
#include <string>

#include "Course.h"
#include "CourseDraw.h"

namespace coursegen {

class MegaRampGenerator : private CourseDraw {
 public:
  /// Fills `out`; false (with `error`) only when no draw of many gives a drivable course.
  static bool Generate(const std::string& name, uint32_t seed, double difficulty, int level,
                       Course& out, std::string& error);

 private:
  MegaRampGenerator(uint32_t seed, double difficulty);

  void Draw(Course& c);

  // Stunts; each appends its segments, landing and run-out included.
  void Launch(Course& c);
  void DropOff(Course& c);
  void Tower(Course& c);
  void Descent(Course& c);
  void Sweep(Course& c);
  void Platform(Course& c);
  void Lifter(Course& c);
  void Bridge(Course& c);

  /// Jump `gap` (launched from `ramp` when it is a kicker) with a run-up that reaches its speed
  /// and a landing long enough to come down and brake.
  void Jump(Course& c, Segment ramp, Segment gap);
  void Straight(Course& c, double length, bool items);
  void KeepSpeed(const Course& c, const Segment& s) override;

  bool platformDone_ = false, lifterDone_ = false;
};

}  // namespace coursegen
