// TriggerPairAlgorithms: how a box meets a sphere or another box when one of them is a
// trigger. A trigger needs only to know whether the two overlap, which the sphere's distance
// to the box or the boxes' separating axes tell exactly; Bullet's own tests work out contact
// points and depths for the solver, a sphere against a box even through its general convex
// search (a car passing through a coin paid for it every step of the pass). Solid pairs keep
// Bullet's own tests, so nothing that pushes bodies apart changes.
#pragma once

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/internal/TriggerBoxOverlap.h"

namespace platform::physics_internal {

class TriggerPairAlgorithms {
 public:
  /// Takes the dispatcher's current box-sphere and box-box algorithms for solid pairs.
  explicit TriggerPairAlgorithms(btCollisionDispatcher& dispatcher);
  TriggerPairAlgorithms(const TriggerPairAlgorithms&) = delete;
  TriggerPairAlgorithms& operator=(const TriggerPairAlgorithms&) = delete;

 private:
  /// The overlap test for a pair with a trigger, the dispatcher's former one otherwise.
  struct Choice : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionAlgorithmCreateFunc* solid = nullptr;
    btCollisionAlgorithmCreateFunc* trigger = nullptr;
  };
  void Install(btCollisionDispatcher& dispatcher, int shape0, int shape1, Choice& choice,
               btCollisionAlgorithmCreateFunc& trigger);

  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
  TriggerBoxOverlap::CreateFunc boxBox_;
  Choice sphereBoxChoice_, boxSphereChoice_, boxBoxChoice_;
};

}  // namespace platform::physics_internal
