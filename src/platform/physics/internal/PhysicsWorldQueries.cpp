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
  btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (pt.getDistance() > 0) return 0;
    const bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObject* other =
        firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
    Report(PhysicsWorld::ColliderOf(other, firstIsQuery ? index1 : index0));
    return 0;
  }
  void Report(ColliderProxy* cp) const {
    if (!Wanted(cp, mask, triggers)) return;
    if (std::find(out->begin(), out->end(), cp->collider) == out->end()) {
      out->push_back(cp->collider);
    }
  }
  const btCollisionObject* query = nullptr;
  uint32_t mask = 0;
  bool triggers = false;
  std::vector<Collider*>* out = nullptr;
};

/// Where a shape lies against the query sphere: clear of it, touching it, or so near its
/// surface (or of a kind the bounds cannot tell) that the exact test decides.
enum class SphereSide : uint8_t { Clear, Touching, Near };

/// The child indices of a compound's tree in the order Bullet's compound test visits them.
struct SphereLeafOrder : btDbvt::ICollide {
  void Process(const btDbvtNode* leaf) override { order->push_back(leaf->dataAsInt); }
  std::vector<int>* order = nullptr;
};

/// Bullet's contact test of the query sphere against each object in its box (the same
/// broadphase walk, so the same objects in the same order), with the answer worked out where
/// the shape settles it: a box or a sphere by its distance from the centre, any other shape by
/// its bounds (clear of the sphere, or a convex shape whose bounds lie within it). Only shapes
/// near the sphere's surface or of a kind the bounds cannot tell get the exact test, so a look
/// along the road ahead costs the few pieces that cross the sphere's surface.
struct SphereSweep : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o == contacts->query || !MayReport(o, contacts->mask, contacts->triggers, nullptr)) {
      return true;
    }
    const btCollisionShape* shape = o->getCollisionShape();
    const btTransform& pose = o->getWorldTransform();
    const SphereSide side = SideOf(*shape, pose);
    if (side == SphereSide::Clear) return true;
    if (side == SphereSide::Touching) {
      contacts->Report(PhysicsWorld::ColliderOf(o, -1));
      return true;
    }
    if (!shape->isCompound() ||
        !ChildrenDecided(*static_cast<const btCompoundShape*>(shape), pose, o)) {
      world->contactPairTest(const_cast<btCollisionObject*>(contacts->query), o, *contacts);
    }
    return true;
  }

  /// Clear beyond the band, touching within it; the band itself is left to the exact test.
  SphereSide Compare(btScalar distance2, btScalar reach) const {
    const btScalar out = reach + band, in = reach - band;
    if (distance2 > out * out) return SphereSide::Clear;
    return in > 0 && distance2 < in * in ? SphereSide::Touching : SphereSide::Near;
  }

  SphereSide SideOf(const btCollisionShape& shape, const btTransform& pose) const {
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE: {
        // The nearest point of the box to the centre, in the box's frame (a centre inside the
        // box: the box touches the sphere).
        const btVector3 local = pose.invXform(centre);
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        btScalar distance2 = 0;
        for (int i = 0; i < 3; ++i) {
          const btScalar gap = std::abs(local[i]) - half[i];
          if (gap > 0) distance2 += gap * gap;
        }
        return distance2 > 0 ? Compare(distance2, radius) : SphereSide::Touching;
      }
      case SPHERE_SHAPE_PROXYTYPE:
        return Compare((pose.getOrigin() - centre).length2(),
                       radius + static_cast<const btSphereShape&>(shape).getRadius());
      default:
        break;
    }
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    btScalar nearest = 0, farthest = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar below = lo[i] - centre[i], above = centre[i] - hi[i];
      const btScalar gap = std::max({below, above, btScalar(0)});
      const btScalar reach = std::max(std::abs(below), std::abs(above));
      nearest += gap * gap;
      farthest += reach * reach;
    }
    if (Compare(nearest, radius) == SphereSide::Clear) return SphereSide::Clear;
    return shape.isConvex() && Compare(farthest, radius) == SphereSide::Touching
               ? SphereSide::Touching
               : SphereSide::Near;
  }

  /// Reports the children of a compound when each is clear of the sphere or touches it, in the
  /// order Bullet's compound test reports them; false (nothing reported) when one needs the
  /// exact test.
  bool ChildrenDecided(const btCompoundShape& compound, const btTransform& pose,
                       const btCollisionObject* o) {
    const int n = compound.getNumChildShapes();
    touching->assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
      const btCollisionShape* child = compound.getChildShape(i);
      const SphereSide side = SideOf(*child, pose * compound.getChildTransform(i));
      if (side == SphereSide::Near) return false;
      (*touching)[static_cast<size_t>(i)] = side == SphereSide::Touching;
    }
    order->clear();
    if (const btDbvt* tree = compound.getDynamicAabbTree(); tree && tree->m_root) {
      SphereLeafOrder leaves;
      leaves.order = order;
      tree->collideTVNoStackAlloc(tree->m_root, tree->m_root->volume, *stack, leaves);
    } else {
      for (int i = 0; i < n; ++i) order->push_back(i);
    }
    for (int i : *order) {
      if ((*touching)[static_cast<size_t>(i)]) contacts->Report(PhysicsWorld::ColliderOf(o, i));
    }
    return true;
  }

  btCollisionWorld* world = nullptr;
  SphereContacts* contacts = nullptr;
  btVector3 centre{0, 0, 0};
  btScalar radius = 0;
  btScalar band = 0;  // about the sphere's surface, far wider than Bullet's tolerances
  std::vector<uint8_t>* touching = nullptr;
  std::vector<int>* order = nullptr;
  btAlignedObjectArray<const btDbvtNode*>* stack = nullptr;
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
  SphereContacts contacts;
  contacts.query = &query;
  contacts.mask = layerMask;
  contacts.triggers = triggers;
  contacts.out = &out;
  SphereSweep sweep;
  sweep.world = world_.get();
  sweep.contacts = &contacts;
  sweep.centre = ToBt(center);
  sweep.radius = radius;
  sweep.band = btScalar(0.05) + btScalar(1e-3) * radius;
  sweep.touching = &sphereTouching_;
  sweep.order = &sphereOrder_;
  sweep.stack = &sphereStack_;
  btVector3 lo, hi;
  sphere.getAabb(query.getWorldTransform(), lo, hi);
  broadphase_->aabbTest(lo, hi, sweep);
  return static_cast<int>(out.size());
}

}  // namespace platform::physics_internal
