// BoxCollider: a box of `size` metres centred at `center` in the object's local space.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  STUNT_COMPONENT(BoxCollider, Collider)

  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s);

  void Reflect(FieldVisitor& v) override;
  void DescribeShape(physics_internal::ShapeDesc& out) const override;

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

}  // namespace platform
