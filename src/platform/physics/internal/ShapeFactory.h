// ShapeFactory: builds the Bullet shape of a collider description at a given scale.
#pragma once

#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/ShapeDesc.h"

namespace platform::physics_internal {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // the triangles a concave mesh shape points at
};

/// Null shape (and a log line naming `owner`) when the description cannot make a shape.
/// `needConvex` turns a triangle mesh into its convex hull (for moving bodies).
BuiltShape MakeShape(const ShapeDesc& desc, const Vector3& scale, bool needConvex,
                     const std::string& owner);

}  // namespace platform::physics_internal
