// MeshCollider: content meshes, the ramp preset and their validation.
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/internal/ShapeDesc.h"

namespace platform {

// Supplies triangle shapes to the collider base, either from arrays given by content or code or
// from a generated ramp. Every change of mesh data goes through Refresh, which rebuilds preset
// arrays and sets valid_; DescribeShape then hands out the arrays only when that check passed.
const EnumInfo& DescribeEnum(MeshPreset*) {
  static const EnumInfo info{"MeshPreset", {{"Custom", 0}, {"Wedge", 1}}};
  return info;
}

STUNT_REGISTER_COMPONENT(MeshCollider, "MeshCollider")

void MeshCollider::BuildWedge(const Vector3& size, std::vector<Vector3>& v, std::vector<int>& t) {
  const float x = size.x * 0.5f, y = size.y, z = size.z * 0.5f;
  // 0..3 the floor, 4..5 the top edge at the front.
  v = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {-x, y, z}, {x, y, z}};
  t = {
      0, 2, 1, 0, 3, 2,  // floor, facing down
      0, 1, 5, 0, 5, 4,  // slope, facing up and back
      3, 4, 5, 3, 5, 2,  // front face
      0, 4, 3,           // left side
      1, 2, 5,           // right side
  };
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  // Must come before Refresh, which would overwrite the new arrays with a wedge if the old preset
  // were still set.
  preset_ = MeshPreset::Custom;
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  Refresh();
  if (!valid_) {
    Log::Error("MeshCollider on ", gameObject().name(),
               " was given triangles that do not index its vertices");
  }
  MarkShapeChanged();
}

void MeshCollider::SetWedge(const Vector3& size) {
  preset_ = MeshPreset::Wedge;
  size_ = size;
  Refresh();
  MarkShapeChanged();
}

void MeshCollider::SetConvex(bool on) {
  convex_ = on;
  MarkShapeChanged();
}

void MeshCollider::Refresh() {
  if (preset_ == MeshPreset::Wedge) BuildWedge(size_, vertices_, triangles_);
  valid_ = !triangles_.empty() && triangles_.size() % 3 == 0;
  // Negative indices are caught before the cast to an unsigned type. With 4 vertices, 3 is the
  // last index accepted.
  for (int i : triangles_) {
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) valid_ = false;
  }
}

void MeshCollider::Reflect(FieldVisitor& v) {
  v("preset", preset_);
  v("size", size_);
  v("vertices", vertices_);
  v("triangles", triangles_);
  v("convex", convex_);
  Super::Reflect(v);
  Refresh();
}

void MeshCollider::DescribeShape(physics_internal::ShapeDesc& out) const {
  out.kind = physics_internal::ShapeDesc::Kind::Mesh;
  out.convex = convex_;
  // The arrays are lent by pointer, so they must not be used after this collider changes its mesh
  // or is destroyed. An invalid mesh keeps its kind but sets neither pointer.
  if (valid_) {
    out.vertices = &vertices_;
    out.triangles = &triangles_;
  }
}

}  // namespace platform
