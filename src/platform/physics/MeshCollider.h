// MeshCollider: a triangle mesh given in content (`vertices`, and `triangles` as index
// triples, counter-clockwise seen from outside), or a preset shape sized by `size`:
//   Wedge — a ramp: its floor spans `size` x/z at y = 0 and it rises along +Z from 0 at the
//           back (z = -size.z / 2) to `size.y` at the front, where a vertical face closes it.
// A non-convex mesh is for static or kinematic use; with `convex` set (or on a moving rigid
// body) the convex hull of the vertices is used instead.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

enum class MeshPreset { Custom = 0, Wedge = 1 };
const EnumInfo& DescribeEnum(MeshPreset*);

class MeshCollider : public Collider {
  STUNT_COMPONENT(MeshCollider, Collider)

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  /// Replaces the mesh (local space, metres). Bad indices are logged and the mesh left empty.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  /// Makes the mesh a ramp (see above).
  void SetWedge(const Vector3& size);
  bool convex() const { return convex_; }
  void SetConvex(bool on);

  /// Fills a wedge of `size` (see above) into the arrays.
  static void BuildWedge(const Vector3& size, std::vector<Vector3>& vertices,
                         std::vector<int>& triangles);

  void Reflect(FieldVisitor& v) override;
  void DescribeShape(physics_internal::ShapeDesc& out) const override;

 private:
  /// Regenerates a preset's arrays and checks the indices.
  void Refresh();
  MeshPreset preset_ = MeshPreset::Custom;
  Vector3 size_{1, 1, 1};
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  bool convex_ = false;
  bool valid_ = false;
};

}  // namespace platform
