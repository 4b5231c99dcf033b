// CourseCar: how course objects tell the player's car among what enters their triggers: the
// rigid body found on the entering collider or its parents carries the expected tag.
#pragma once

#include <string_view>

namespace platform {
class Collider;
class RigidBody;
}  // namespace platform

class CourseCar {
 public:
  /// The car's rigid body when `other` belongs to a body tagged `tag`, else null.
  static platform::RigidBody* Body(platform::Collider& other, std::string_view tag = "Player");
};
