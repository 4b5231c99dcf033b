// Railings: solid barriers along both edges of the raised road of the career and mega-ramp
// courses, so that a driver who runs wide meets a rail instead of the drop. A hazard strip
// beside the road (a visible crash zone) is left open: the rail stops short of it. The rails follow
// the road's edges from one centre-line sample to the next, one short box per stretch, so that they
// bend with the road without a step a car sliding along them could catch on. They stand higher than
// a wheel reaches, so a car pressed against one cannot climb it. Moving decks (platforms, lifters)
// and jumps get none: a rail would have to ride with the deck, and a jump is meant to be flown.
#pragma once

#include <nlohmann/json.hpp>

#include "Course.h"
#include "TrackLayout.h"

namespace coursegen {

class Railings {
 public:
  /// Rail size across the road and above the road surface (metres).
  static constexpr double kThickness = 0.3;
  static constexpr double kHeight = 1.2;

  /// Whether the course gets railings: the career and mega-ramp courses.
  static bool For(const Course& course);
  /// The "Railings" group of the course body: RailL_NNN and RailR_NNN, a box collider and its
  /// look each.
  static nlohmann::ordered_json Build(const TrackLayout& layout);
};

}  // namespace coursegen
