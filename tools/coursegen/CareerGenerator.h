// CareerGenerator: makes a career course from a seed and a difficulty (0 the first level, 1 the
// hardest). Harder courses are longer, narrower and faster, with tighter bends, longer jumps,
// narrow bridges, moving platforms and lifters. Every course it returns has passed the layout's
// drivability checks; when a draw fails them it draws again from the next seed.
#pragma once

#include <cstdint>
#include <string>

#include "Course.h"
#include "CourseDraw.h"

namespace coursegen {

class CareerGenerator : private CourseDraw {
 public:
  /// Fills `out`; false (with `error`) only when no draw of many gives a drivable course.
  static bool Generate(const std::string& name, uint32_t seed, double difficulty, int career,
                       Course& out, std::string& error);

 private:
  explicit CareerGenerator(uint32_t seed, double difficulty);

  void Draw(Course& out);

  // Blocks; each appends its segments and notes the speed (m/s) the car leaves it with.
  void Straight(Course& c, double length, bool items);
  void Bend(Course& c);
  void Hill(Course& c);
  void Jump(Course& c, bool withDrop);
  void Bridge(Course& c);
  void Platform(Course& c);
  void Lifter(Course& c);
  void KeepSpeed(const Course& c, const Segment& s) override;
  double TurnFor(double wanted) const;

  int rolls_ = 0;
};

}  // namespace coursegen
