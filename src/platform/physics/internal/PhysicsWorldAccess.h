// PhysicsWorldAccess: lets the physics world reach the private links of colliders and rigid
// bodies to their proxies.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace platform {

class PhysicsWorldAccess {
 public:
  static physics_internal::ColliderProxy*& Proxy(Collider& c) { return c.proxy_; }
  static physics_internal::BodyProxy*& Proxy(RigidBody& rb) { return rb.proxy_; }
  static Vector3& StoredVelocity(RigidBody& rb) { return rb.velocity_; }
  static Vector3& StoredAngularVelocity(RigidBody& rb) { return rb.angularVelocity_; }
};

}  // namespace platform
