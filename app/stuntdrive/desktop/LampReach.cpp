// LampReach: a sphere against a cone: the distance from the sphere's middle to the cone's side,
// or to its tip when the middle lies behind the tip.
#include "desktop/LampReach.h"

#include <algorithm>
#include <cmath>

namespace app {

LampReach::LampReach(const PointLight& light)
    : position_(light.position),
      direction_(glm::normalize(light.direction)),
      range_(light.range),
      spot_(light.cosOuter >= -1),
      cos_(std::clamp(light.cosOuter, -1.0f, 1.0f)),
      sin_(std::sqrt(1 - cos_ * cos_)) {}

bool LampReach::Reaches(const platform::Vector3& center, float radius) const {
  const platform::Vector3 v = center - position_;
  const float distance2 = glm::dot(v, v);
  const float reach = range_ + radius;
  if (distance2 > reach * reach) return false;
  if (!spot_) return true;
  const float along = glm::dot(v, direction_);
  const float across = std::sqrt(std::max(distance2 - along * along, 0.0f));
  // The nearest point of the cone is its tip when the middle lies behind the tip's side.
  if (along * cos_ + across * sin_ < 0) return distance2 <= radius * radius;
  return across * cos_ - along * sin_ <= radius;
}

}  // namespace app
