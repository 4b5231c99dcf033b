// Collision: what OnCollisionEnter / Stay / Exit receive — the other collider, its rigid body
// and object, the contact points and the relative velocity of the two bodies.
#pragma once

#include <span>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class RigidBody;
class Transform;

/// One point where two colliders touch.
struct ContactPoint {
  /// World position of the contact (midway between the two surfaces).
  Vector3 point{0, 0, 0};
  /// Unit normal pointing from the other collider towards this one: a box resting on the
  /// ground sees +Y, the ground sees -Y.
  Vector3 normal{0, 1, 0};
  /// Distance between the surfaces; negative while they overlap (metres).
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// Valid only during the callback that receives it.
struct Collision {
  /// The collider that was touched.
  Collider* collider = nullptr;
  /// The rigid body that collider is attached to, or null for a static collider.
  RigidBody* rigidbody = nullptr;
  /// The rigid body's object when there is one, else the collider's object.
  GameObject* gameObject = nullptr;
  /// Velocity of this body minus that of the other one at the start of the step (m/s).
  Vector3 relativeVelocity{0, 0, 0};
  /// Contact points of this step; empty for OnCollisionExit.
  std::span<const ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
  Transform& transform() const;
};

}  // namespace platform
