// RaycastHit: what a ray query reports about the nearest collider it met.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  /// World position where the ray met the surface.
  Vector3 point{0, 0, 0};
  /// Surface normal at that point, facing the ray's origin side.
  Vector3 normal{0, 0, 0};
  /// Distance from the ray's origin to `point` (metres).
  float distance = 0;

  /// The rigid body of the collider hit, or null for a static collider.
  RigidBody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace platform
