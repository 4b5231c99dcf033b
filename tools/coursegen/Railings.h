// Railings: solid barriers along both edges of the raised road of the first career courses,
// so that a new driver who runs wide meets a rail instead of the drop. Each road, ramp, kicker
// and bridge piece gets a rail on each side, turned and pitched with the piece and a little
// longer than it, so that the rails of the short pieces a bend is cut into close up at the
// joints. Moving decks (platforms, lifters) get none: a rail would have to ride with them.
#pragma once

#include <nlohmann/json.hpp>

#include "Course.h"
#include "TrackLayout.h"

namespace coursegen {

class Railings {
 public:
  /// Career levels up to this one are railed.
  static constexpr int kLastRailedCareerLevel = 10;
  /// Rail size across the road, above the road surface, and its overlap past each piece end
  /// (metres).
  static constexpr double kThickness = 0.3;
  static constexpr double kHeight = 0.8;
  static constexpr double kOverlap = 0.4;

  /// Whether the course gets railings.
  static bool For(const Course& course);
  /// The "Railings" group of the course body: RailL_NNN and RailR_NNN, a box collider and its
  /// look each.
  static nlohmann::ordered_json Build(const TrackLayout& layout);
};

}  // namespace coursegen
