// PhysicsWorld, the queries: the nearest hit along a ray and the colliders in a sphere.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/Collider.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform::physics_internal {
namespace {

/// Whether a Bullet object may hold a collider the query wants (children are checked later).
bool MayReport(const btCollisionObject* o, uint32_t mask, bool triggers,
               const btCollisionObject* exclude) {
  if (o == exclude) return false;
  if (o->getUserIndex() == kColliderObject) {
    auto* cp = static_cast<const ColliderProxy*>(o->getUserPointer());
    if (cp->trigger && !triggers) return false;
    if (exclude && cp->owner && cp->owner->body.get() == exclude) return false;
    return (mask >> cp->layer) & 1u;
  }
  if (o->getUserIndex() == kBodyObject) {
    auto* bp = static_cast<const BodyProxy*>(o->getUserPointer());
    return (bp->layerUnion & mask) != 0 && !bp->children.empty();
  }
  return false;
}

bool Wanted(const ColliderProxy* cp, uint32_t mask, bool triggers) {
  return cp && ((mask >> cp->layer) & 1u) && (triggers || !cp->trigger);
}

/// Slab test of the segment against a box object; Bullet's iterative casts miss the faces of
/// long boxes (roads), so boxes are met exactly here. Fraction along the segment, or -1.
float RayBox(const btCollisionObject& o, const btBoxShape& box, const btVector3& from,
             const btVector3& to, btVector3& normal) {
  const btTransform inv = o.getWorldTransform().inverse();
  const btVector3 a = inv * from;
  const btVector3 d = inv * to - a;
  const btVector3 h = box.getHalfExtentsWithMargin();
  float enter = 0, leave = 1;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      if (a[i] < -h[i] || a[i] > h[i]) return -1;
      continue;
    }
    float t0 = (-h[i] - a[i]) / d[i];
    float t1 = (h[i] - a[i]) / d[i];
    float s = -1;  // entering through the -h face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return -1;
  }
  if (axis < 0) return -1;  // starts inside: rays report surfaces they enter
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  normal = o.getWorldTransform().getBasis() * n;
  return enter;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!MayReport(o, mask, triggers, exclude)) return false;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    ColliderProxy* cp = PhysicsWorld::ColliderOf(o, -1);
    if (!Wanted(cp, mask, triggers)) return false;
    btVector3 n;
    const float f =
        RayBox(*o, *static_cast<const btBoxShape*>(shape), m_rayFromWorld, m_rayToWorld, n);
    if (f >= 0 && f < boxFraction) {
      boxFraction = f;
      boxNormal = n;
      boxHit = cp;
      boxObject = o;
    }
    return false;
  }
  mutable float boxFraction = 2;
  mutable btVector3 boxNormal{0, 0, 0};
  mutable ColliderProxy* boxHit = nullptr;
  mutable const btCollisionObject* boxObject = nullptr;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int child = -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) {
      child = r.m_localShapeInfo->m_triangleIndex;
    }
    ColliderProxy* cp = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
    if (!Wanted(cp, mask, triggers)) return m_closestHitFraction;
    hit = cp;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  uint32_t mask = 0;
  bool triggers = false;
  const btCollisionObject* exclude = nullptr;
  ColliderProxy* hit = nullptr;
};

struct SphereContacts : btCollisionWorld::ContactResultCallback {
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayReport(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                     nullptr);
  }
  btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (pt.getDistance() > 0) return 0;
    const bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObject* other =
        firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderProxy* cp = PhysicsWorld::ColliderOf(other, firstIsQuery ? index1 : index0);
    if (!Wanted(cp, mask, triggers)) return 0;
    if (std::find(out->begin(), out->end(), cp->collider) == out->end()) {
      out->push_back(cp->collider);
    }
    return 0;
  }
  const btCollisionObject* query = nullptr;
  uint32_t mask = 0;
  bool triggers = false;
  std::vector<Collider*>* out = nullptr;
};

}  // namespace

bool PhysicsWorld::RayClosest(const btVector3& from, const btVector3& to, uint32_t layerMask,
                              bool triggers, const btCollisionObject* exclude, RayResult& out,
                              bool prepare) {
  if (prepare) PrepareQuery();
  ClosestRay cb(from, to);
  // The default sub-simplex cast misses large boxes (long roads); the GJK cast does not.
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.exclude = exclude;
  world_->rayTest(from, to, cb);
  if (cb.boxHit && (!cb.hit || cb.boxFraction <= cb.m_closestHitFraction)) {
    out.collider = cb.boxHit;
    out.object = cb.boxObject;
    out.point = from.lerp(to, cb.boxFraction);
    out.normal = cb.boxNormal;
    out.fraction = cb.boxFraction;
    return true;
  }
  if (!cb.hasHit() || !cb.hit) return false;
  out.collider = cb.hit;
  out.object = cb.m_collisionObject;
  out.point = cb.m_hitPointWorld;
  out.normal =
      cb.m_hitNormalWorld.fuzzyZero() ? btVector3(0, 0, 0) : cb.m_hitNormalWorld.normalized();
  out.fraction = cb.m_closestHitFraction;
  return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                bool triggers, std::vector<Collider*>& out) {
  out.clear();
  if (radius <= 0) return 0;
  PrepareQuery();
  btSphereShape sphere(radius);
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereContacts cb;
  cb.query = &query;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.out = &out;
  world_->contactTest(&query, cb);
  return static_cast<int>(out.size());
}

}  // namespace platform::physics_internal
