// Collider: registration with the physics world, the shared settings, bounds and nearest
// points computed from the shape description and the transform.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/PhysicsWorld.h"
#include "platform/physics/internal/ShapeDesc.h"

namespace platform {
namespace {

using physics_internal::ShapeDesc;

// Ties a shape component to the physics engine and answers geometric questions about it. Enabling
// adds the collider to the world's engine, disabling or destroying removes it, and the setters
// store a value and then mark the proxy, if there is one, for a rebuild. bounds and ClosestPoint
// bypass the engine: each asks the derived class for its unscaled shape through DescribeShape and
// applies the current transform with the helpers here, so they work without a proxy too.
Vector3 Apply(const glm::mat4& m, const Vector3& p) {
  return Vector3(m * glm::vec4(p, 1));
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Clamping t makes a point past either end give that end. A zero-length segment, such as a
  // capsule shrunk to a sphere, yields a instead of dividing by zero.
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

// Nearest point of triangle abc to p (regions of the triangle's Voronoi diagram).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // Edge ab: the quotient is how far along ab the projection of p lies. With a = (0,0,0), b =
  // (4,0,0), c = (0,4,0) and p = (1,-2,0), d1 is 4 and d3 is -12, so the answer is a quarter of
  // the way, (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  }
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

/// World end points and radius of a capsule.
void CapsuleEnds(const ShapeDesc& d, const Transform& t, Vector3& a, Vector3& b, float& r) {
  const int axis = std::clamp(d.axis, 0, 2);
  const Vector3 s = glm::abs(t.lossyScale());
  const float across = axis == 0   ? std::max(s.y, s.z)
                       : axis == 1 ? std::max(s.x, s.z)
                                   : std::max(s.x, s.y);
  r = std::abs(d.radius) * across;
  // The height includes both caps, so the radius is taken off each half. Height 2 and radius 0.5
  // at unit scale put the ends 0.5 from the centre; doubling the scale across the axis makes r 1
  // and half 0, which leaves a sphere.
  const float half = std::max(0.0f, std::abs(d.height) * s[axis] * 0.5f - r);
  Vector3 dir(0);
  dir[axis] = 1;
  const Vector3 c = t.TransformPoint(d.center);
  const Vector3 w = t.TransformDirection(dir);
  a = c - w * half;
  b = c + w * half;
}

// Spheres stay round under uneven scale by using the largest axis, and mirrored axes count by
// size: (1, -3, 2) gives 3.
float MaxScale(const Transform& t) {
  Vector3 s = glm::abs(t.lossyScale());
  return std::max({s.x, s.y, s.z});
}

}  // namespace

STUNT_REGISTER_COMPONENT(Collider, "Collider")

Collider::~Collider() {
  if (proxy_) proxy_->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
  world().System<PhysicsSystem>().engine().AddCollider(*this);
}

void Collider::OnDisable() {
  if (proxy_) proxy_->world->RemoveCollider(*this);
}

void Collider::MarkShapeChanged() {
  if (!proxy_) return;
  proxy_->world->MarkCollider(*proxy_, false, true);
}

void Collider::SetIsTrigger(bool on) {
  isTrigger_ = on;
  MarkShapeChanged();
}

void Collider::SetFriction(float f) {
  friction_ = std::clamp(f, 0.0f, 1.0f);
  MarkShapeChanged();
}

void Collider::SetBounciness(float b) {
  bounciness_ = std::clamp(b, 0.0f, 1.0f);
  MarkShapeChanged();
}

void Collider::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("isTrigger", isTrigger_);
  v("friction", friction_);
  v("bounciness", bounciness_);
  MarkShapeChanged();  // content may have written any of the fields
}

RigidBody* Collider::attachedRigidbody() const {
  if (proxy_) {
    // Pending changes are applied before the owner is read, and proxy_ is tested again afterwards
    // because the earlier test may no longer hold.
    proxy_->world->Flush();
    if (proxy_) return proxy_->owner ? proxy_->owner->rb : nullptr;
  }
  return gameObject().GetComponentInParent<RigidBody>();
}

Bounds Collider::bounds() const {
  ShapeDesc d;
  DescribeShape(d);
  const Transform& t = transform();
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      const glm::mat4 m = t.localToWorld();
      // Starts as a point at the centre and grows over the eight transformed corners, whose signs
      // come from the bits of i: 5 means +x, -y, +z. A rotated box therefore gets the larger
      // axis-aligned box around it.
      Bounds b(Apply(m, d.center), Vector3(0));
      for (int i = 0; i < 8; ++i) {
        Vector3 corner =
            d.center + d.halfExtents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        b.Encapsulate(Apply(m, corner));
      }
      return b;
    }
    case ShapeDesc::Kind::Sphere:
      return Bounds(t.TransformPoint(d.center), Vector3(2 * std::abs(d.radius) * MaxScale(t)));
    case ShapeDesc::Kind::Capsule: {
      Vector3 a, b;
      float r;
      CapsuleEnds(d, t, a, b, r);
      return Bounds::FromMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
    }
    case ShapeDesc::Kind::Mesh: {
      if (!d.vertices || d.vertices->empty()) break;
      const glm::mat4 m = t.localToWorld();
      Bounds b(Apply(m, d.vertices->front()), Vector3(0));
      for (const Vector3& p : *d.vertices) b.Encapsulate(Apply(m, p));
      return b;
    }
    case ShapeDesc::Kind::None:
      break;
  }
  // Shapes of kind None and meshes without vertices end here, as a box of zero size at the
  // transform.
  return Bounds(t.position(), Vector3(0));
}

Vector3 Collider::ClosestPoint(const Vector3& p) const {
  ShapeDesc d;
  DescribeShape(d);
  const Transform& t = transform();
  switch (d.kind) {
    case ShapeDesc::Kind::Box: {
      const glm::mat4 m = t.localToWorld();
      Vector3 local = Apply(glm::inverse(m), p);
      local = glm::clamp(local, d.center - d.halfExtents, d.center + d.halfExtents);
      return Apply(m, local);
    }
    case ShapeDesc::Kind::Sphere: {
      const Vector3 c = t.TransformPoint(d.center);
      const float r = std::abs(d.radius) * MaxScale(t);
      const Vector3 off = p - c;
      const float len = glm::length(off);
      // The division is reached only when len exceeds r, so it cannot be by zero. With r = 1 and p
      // 4 m from the centre, the offset is scaled by 0.25.
      return len <= r ? p : c + off * (r / len);
    }
    case ShapeDesc::Kind::Capsule: {
      Vector3 a, b;
      float r;
      CapsuleEnds(d, t, a, b, r);
      const Vector3 q = ClosestOnSegment(a, b, p);
      const Vector3 off = p - q;
      const float len = glm::length(off);
      return len <= r ? p : q + off * (r / len);
    }
    case ShapeDesc::Kind::Mesh: {
      if (!d.vertices || !d.triangles || d.triangles->size() < 3) break;
      const glm::mat4 m = t.localToWorld();
      const auto& v = *d.vertices;
      const auto& tri = *d.triangles;
      Vector3 best = p;
      float bestDist = std::numeric_limits<float>::max();
      for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        // Corners are moved to world space before the search, so distances stay true under uneven
        // scale. Comparing squared lengths picks the same triangle without a square root.
        Vector3 q =
            ClosestOnTriangle(p, Apply(m, v[size_t(tri[i])]), Apply(m, v[size_t(tri[i + 1])]),
                              Apply(m, v[size_t(tri[i + 2])]));
        float dist = glm::dot(q - p, q - p);
        if (dist < bestDist) {
          bestDist = dist;
          best = q;
        }
      }
      return best;
    }
    case ShapeDesc::Kind::None:
      break;
  }
  return t.position();
}

Transform& Collision::transform() const {
  return gameObject->transform();
}

// Looked up at the time of the call, not when the ray hit, and may flush pending physics changes
// through attachedRigidbody.
RigidBody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}

}  // namespace platform
