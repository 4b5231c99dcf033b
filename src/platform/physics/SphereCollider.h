// SphereCollider: a sphere of `radius` metres centred at `center` in the object's local space.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  STUNT_COMPONENT(SphereCollider, Collider)

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);

  void Reflect(FieldVisitor& v) override;
  void DescribeShape(physics_internal::ShapeDesc& out) const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

}  // namespace platform
