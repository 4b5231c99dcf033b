// Collider: the base of the shapes that take part in physics. A collider on an object with a
// RigidBody, or below one, is part of that body (several colliders make one compound body);
// a collider with no RigidBody above it is static. A static collider whose transform game code
// moves becomes kinematic: its velocity is taken from the move, so bodies resting on it are
// carried along by friction (parent a rider to the platform to carry it exactly).
//
// A trigger (`isTrigger`) stops nothing and reports OnTriggerEnter / Stay / Exit instead of
// collisions. The layer is the object's layer; the solid colliders of one rigid body collide
// on the layer of the rigid body's object.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

namespace platform {

class RigidBody;
namespace physics_internal {
struct ColliderProxy;
struct ShapeDesc;
}  // namespace physics_internal

class Collider : public Component {
  STUNT_COMPONENT(Collider, Component)

  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  /// Friction coefficient 0..1 (two surfaces combine as the geometric mean).
  float friction() const { return friction_; }
  void SetFriction(float f);
  /// Restitution 0..1 (two surfaces combine as the geometric mean).
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  /// World-space box around the collider at its transform's current pose.
  Bounds bounds() const;
  /// The point on or in the collider nearest to `point` (`point` itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  /// The rigid body this collider belongs to (on its object or the nearest ancestor), or null.
  RigidBody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;

  /// Describes the shape in the collider's local space, unscaled (engine use).
  virtual void DescribeShape(physics_internal::ShapeDesc& out) const = 0;

 protected:
  Collider() = default;
  /// The shape's fields changed: rebuild it before the next step or query.
  void MarkShapeChanged();

 private:
  friend struct physics_internal::ColliderProxy;
  friend class PhysicsWorldAccess;
  physics_internal::ColliderProxy* proxy_ = nullptr;
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;
};

}  // namespace platform
