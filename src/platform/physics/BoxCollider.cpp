// BoxCollider: its fields and shape.
#include "platform/physics/BoxCollider.h"

#include "platform/physics/internal/ShapeDesc.h"

namespace platform {

// Holds a box's centre and size, marks the shape changed when a setter runs, and describes the box
// for the physics code.
STUNT_REGISTER_COMPONENT(BoxCollider, "BoxCollider")

void BoxCollider::SetCenter(const Vector3& c) {
  center_ = c;
  MarkShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = s;
  MarkShapeChanged();
}

void BoxCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("size", size_);
  Super::Reflect(v);
}

void BoxCollider::DescribeShape(physics_internal::ShapeDesc& out) const {
  out.kind = physics_internal::ShapeDesc::Kind::Box;
  out.center = center_;
  // A negative size counts by its magnitude: -2 gives a half extent of 1.
  out.halfExtents = glm::abs(size_) * 0.5f;
}

}  // namespace platform
