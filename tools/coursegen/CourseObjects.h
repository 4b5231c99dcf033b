// CourseObjects: the object trees of the course objects that react to the car beyond the
// pickups and the tagged triggers: checkpoint gates, the target that ends a target level,
// objects that a gravity trigger drops onto the road ahead, slow-motion camera zones, a magnet
// that sweeps loose coins off the road, the trigger that lets a moving deck carry the car, and
// the decorations around the course (random props, spinning windmills, blinking lamps, fog
// changes between areas).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Course.h"
#include "TrackLayout.h"

namespace coursegen {

class CourseObjects {
 public:
  /// `body` and `course` are the root names of the course's two templates (object paths start
  /// there).
  CourseObjects(const TrackLayout& layout, std::string body, std::string course)
      : layout_(layout), root_(std::move(body)), course_(std::move(course)) {}

  using json = nlohmann::ordered_json;

  json CheckPoint(double s, int index) const;
  json Drop(const Segment& seg, double s, int index) const;
  json SlowMotion(double s, int index) const;
  json Sweeper(const Segment& seg, double s, int index) const;
  /// The finish of a target level: a target painted on the road and its trigger.
  json Target() const;
  /// What a moving deck adds to its piece so that it carries the car.
  static void Carrier(json& piece, const glm::dvec3& size);
  /// A fog change at a save point, into area `area` (0 to 4).
  json FogChange(double s, int area, int index) const;
  json Decorations() const;

 private:
  const TrackLayout& layout_;
  std::string root_;
  std::string course_;
};

}  // namespace coursegen
