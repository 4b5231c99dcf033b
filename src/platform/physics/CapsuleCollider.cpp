// CapsuleCollider: its fields and shape.
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/internal/ShapeDesc.h"

namespace platform {

// Holds a capsule's dimensions and axis, marks the shape changed when a setter stores a value, and
// describes the capsule for the physics code.
STUNT_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider")

void CapsuleCollider::SetCenter(const Vector3& c) {
  center_ = c;
  MarkShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // A bad axis leaves the old direction in place and the shape unmarked.
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider direction ", axis, " on ", gameObject().name(),
               " is not 0 (X), 1 (Y) or 2 (Z)");
    return;
  }
  direction_ = axis;
  MarkShapeChanged();
}

void CapsuleCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("radius", radius_);
  v("height", height_);
  v("direction", direction_);
  Super::Reflect(v);
}

void CapsuleCollider::DescribeShape(physics_internal::ShapeDesc& out) const {
  out.kind = physics_internal::ShapeDesc::Kind::Capsule;
  out.center = center_;
  out.radius = radius_;
  out.height = height_;
  // Reflect hands the field to the visitor without SetDirection's check, so the range is enforced
  // again here: 5 becomes 2.
  out.axis = std::clamp(direction_, 0, 2);
}

}  // namespace platform
