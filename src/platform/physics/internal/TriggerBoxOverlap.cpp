// TriggerBoxOverlap: the separating-axis test of two boxes and the point it keeps.
#include "platform/physics/internal/TriggerBoxOverlap.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace platform::physics_internal {
namespace {

/// Cross axes of nearly parallel edges are left out: the face axes decide those pairs.
constexpr btScalar kParallel = btScalar(1e-6);

}  // namespace

TriggerBoxOverlap::TriggerBoxOverlap(const btCollisionAlgorithmConstructionInfo& ci,
                                     const btCollisionObjectWrapper* body0,
                                     const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1) {
  // As Bullet's box-box algorithm: the manifold comes with the algorithm when the pair may
  // collide at all.
  const btCollisionObject* o0 = body0->getCollisionObject();
  const btCollisionObject* o1 = body1->getCollisionObject();
  if (m_dispatcher->needsCollision(o0, o1)) manifold_ = m_dispatcher->getNewManifold(o0, o1);
}

TriggerBoxOverlap::~TriggerBoxOverlap() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

btCollisionAlgorithm* TriggerBoxOverlap::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxOverlap));
  return new (memory) TriggerBoxOverlap(ci, body0, body1);
}

bool TriggerBoxOverlap::Overlap(const btVector3& halfA, const btTransform& a,
                                const btVector3& halfB, const btTransform& b, btVector3& normal,
                                btScalar& depth) {
  // The classic form: b's axes in a's frame (r), the centres' offset in a's frame (t).
  btVector3 axisA[3], axisB[3];
  for (int i = 0; i < 3; ++i) {
    axisA[i] = a.getBasis().getColumn(i);
    axisB[i] = b.getBasis().getColumn(i);
  }
  const btVector3 between = a.getOrigin() - b.getOrigin();  // from b towards a
  btScalar r[3][3], absR[3][3], t[3];
  for (int i = 0; i < 3; ++i) {
    t[i] = between.dot(axisA[i]);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = axisA[i].dot(axisB[j]);
      absR[i][j] = std::abs(r[i][j]);
    }
  }
  btScalar least = BT_LARGE_FLOAT;
  // `along` and the shadows' `reach` are on an axis of length `length`.
  auto keep = [&](btScalar along, btScalar reach, btScalar length, const btVector3& axis) {
    const btScalar overlap = reach - std::abs(along);
    if (overlap < 0) return false;
    if (overlap < least * length) {
      least = overlap / length;
      normal = along < 0 ? -axis / length : axis / length;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    const btScalar reach =
        halfA[i] + halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
    if (!keep(t[i], reach, 1, axisA[i])) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar reach =
        halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j] + halfB[j];
    const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (!keep(along, reach, 1, axisB[j])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const btScalar length = std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
      if (length < kParallel) continue;
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar reach = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j] +
                             halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
      const btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (!keep(along, reach, length, axisA[i].cross(axisB[j]))) return false;
    }
  }
  depth = least;
  return true;
}

void TriggerBoxOverlap::processCollision(const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1,
                                         const btDispatcherInfo&, btManifoldResult* result) {
  if (!manifold_) return;
  result->setPersistentManifold(manifold_);
  manifold_->clearManifold();
  const auto* box0 = static_cast<const btBoxShape*>(body0->getCollisionShape());
  const auto* box1 = static_cast<const btBoxShape*>(body1->getCollisionShape());
  const btTransform& pose0 = body0->getWorldTransform();
  const btTransform& pose1 = body1->getWorldTransform();
  btVector3 normal(0, 1, 0);
  btScalar depth = 0;
  if (!Overlap(box0->getHalfExtentsWithMargin(), pose0, box1->getHalfExtentsWithMargin(), pose1,
               normal, depth)) {
    return;
  }
  // One point between the centres, at the least overlap; a trigger reads only that it is there.
  const btVector3 point = (pose0.getOrigin() + pose1.getOrigin()) * btScalar(0.5);
  result->addContactPoint(normal, point, -depth);
}

}  // namespace platform::physics_internal
