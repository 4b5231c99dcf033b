// SphereCollider: its fields and shape.
#include "platform/physics/SphereCollider.h"

#include "platform/physics/internal/ShapeDesc.h"

namespace platform {

// Keeps a sphere's centre and radius; each setter stores its value before marking the shape
// changed, and DescribeShape copies out whatever is current.
STUNT_REGISTER_COMPONENT(SphereCollider, "SphereCollider")

void SphereCollider::SetCenter(const Vector3& c) {
  center_ = c;
  MarkShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  MarkShapeChanged();
}

void SphereCollider::Reflect(FieldVisitor& v) {
  v("center", center_);
  v("radius", radius_);
  Super::Reflect(v);
}

// Centre and radius go out in local space, with no object scale applied here.
void SphereCollider::DescribeShape(physics_internal::ShapeDesc& out) const {
  out.kind = physics_internal::ShapeDesc::Kind::Sphere;
  out.center = center_;
  out.radius = radius_;
}

}  // namespace platform
