// ShapeFactory: collider descriptions into Bullet shapes, with the object's scale baked in.
#include "platform/physics/internal/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/internal/BulletConvert.h"

namespace platform::physics_internal {
namespace {

// Floor for half extents and radii, so a flat or zero-scaled box, sphere or capsule still has some
// thickness.
constexpr float kMinExtent = 0.001f;
constexpr float kDefaultMargin = 0.04f;

float MaxAbs(float a, float b) {
  return std::max(std::abs(a), std::abs(b));
}

}  // namespace

// The scale is baked into the geometry, so a change of scale needs a new shape. `Kind::None` gives
// a null shape without logging.
BuiltShape MakeShape(const ShapeDesc& d, const Vector3& scaleIn, bool needConvex,
                     const std::string& owner) {
  BuiltShape out;
  // Boxes, spheres and capsules are symmetric, so the sign of the scale is dropped; the mesh case
  // uses `scaleIn` to keep mirroring.
  const Vector3 scale = glm::abs(scaleIn);
  switch (d.kind) {
    case ShapeDesc::Kind::None:
      break;
    case ShapeDesc::Kind::Box: {
      Vector3 half = glm::max(glm::abs(d.halfExtents) * scale, Vector3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin lies inside the box; thin boxes need a thinner one.
      float smallest = std::min({half.x, half.y, half.z});
      // Half extents 0.5, 0.5, 0.02 give a margin of 0.01 rather than 0.04.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
      out.shape = std::move(box);
      break;
    }
    case ShapeDesc::Kind::Sphere: {
      // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
      // 1.5.
      float s = std::max({scale.x, scale.y, scale.z});
      out.shape = std::make_unique<btSphereShape>(std::max(kMinExtent, std::abs(d.radius) * s));
      break;
    }
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(d.axis, 0, 2);
      const float along = scale[axis];
      const float across = axis == 0   ? MaxAbs(scale.y, scale.z)
                           : axis == 1 ? MaxAbs(scale.x, scale.z)
                                       : MaxAbs(scale.x, scale.y);
      const float r = std::max(kMinExtent, std::abs(d.radius) * across);
      // Bullet wants the length between the cap centres. Height 2 and radius 0.5 leave 1; a radius
      // of 1.5 leaves 0, which is a sphere.
      const float straight = std::max(0.0f, std::abs(d.height) * along - 2 * r);
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
      if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, straight);
      if (axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
      break;
    }
    case ShapeDesc::Kind::Mesh: {
      if (!d.vertices || !d.triangles || d.triangles->size() < 3 || d.vertices->empty()) {
        Log::Error("MeshCollider on ", owner, " has no usable triangles; it collides with nothing");
        break;
      }
      const auto& v = *d.vertices;
      if (d.convex || needConvex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // `false` puts off the bounds update, done once below instead of per point.
        for (const Vector3& p : v) hull->addPoint(ToBt(p * scaleIn), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        out.shape = std::move(hull);
        break;
      }
      out.mesh = std::make_unique<btTriangleMesh>();
      const auto& t = *d.triangles;
      // One or two leftover indices are ignored.
      for (size_t i = 0; i + 2 < t.size(); i += 3) {
        out.mesh->addTriangle(ToBt(v[size_t(t[i])] * scaleIn), ToBt(v[size_t(t[i + 1])] * scaleIn),
                              ToBt(v[size_t(t[i + 2])] * scaleIn), true);
      }
      // The shape reads the triangles through this pointer, so `out.mesh` must live as long as the
      // shape.
      out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
      break;
    }
  }
  return out;
}

}  // namespace platform::physics_internal
