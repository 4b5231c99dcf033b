// CapsuleCollider: a capsule `height` metres long end to end (caps included) with `radius`,
// along the local axis `direction` (0 = X, 1 = Y, 2 = Z), centred at `center`.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
  STUNT_COMPONENT(CapsuleCollider, Collider)

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  void Reflect(FieldVisitor& v) override;
  void DescribeShape(physics_internal::ShapeDesc& out) const override;

 private:
  Vector3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace platform
