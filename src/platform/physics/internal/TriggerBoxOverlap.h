// TriggerBoxOverlap: a box against a box where one of them is a trigger. A trigger asks only
// whether the two overlap; Bullet's box-box test works out up to eight contact points with
// their depths for the solver, some ten times the work. This one tests the fifteen separating
// axes of the two boxes and, while they overlap, keeps one point at the depth of the least
// overlap, in a manifold made and dropped when Bullet's own would be.
#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletCollisionCommon.h>

namespace platform::physics_internal {

class TriggerBoxOverlap : public btActivatingCollisionAlgorithm {
 public:
  TriggerBoxOverlap(const btCollisionAlgorithmConstructionInfo& ci,
                    const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
  ~TriggerBoxOverlap() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

  /// Least overlap of two boxes (half extents, world poses) along the normal from b towards a;
  /// false when an axis separates them.
  static bool Overlap(const btVector3& halfA, const btTransform& a, const btVector3& halfB,
                      const btTransform& b, btVector3& normal, btScalar& depth);

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;
};

}  // namespace platform::physics_internal
