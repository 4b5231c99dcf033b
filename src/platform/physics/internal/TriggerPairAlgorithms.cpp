// TriggerPairAlgorithms: choosing the overlap tests by whether the pair holds a trigger.
#include "platform/physics/internal/TriggerPairAlgorithms.h"

namespace platform::physics_internal {

// Puts a chooser in front of the create functions for sphere-box, box-sphere and box-box pairs,
// which hands on to the overlap test or to the configuration's own function. The dispatcher is
// given pointers into this object, so it must outlive their use.
TriggerPairAlgorithms::TriggerPairAlgorithms(btCollisionDispatcher& dispatcher) {
  // In this order the box is body0, so the algorithm must take the sphere from body1.
  boxSphere_.m_swapped = true;
  Install(dispatcher, SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBoxChoice_, sphereBox_);
  Install(dispatcher, BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphereChoice_, boxSphere_);
  Install(dispatcher, BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, boxBoxChoice_, boxBox_);
}

void TriggerPairAlgorithms::Install(btCollisionDispatcher& dispatcher, int shape0, int shape1,
                                    Choice& choice, btCollisionAlgorithmCreateFunc& trigger) {
  choice.solid =
      dispatcher.getCollisionConfiguration()->getCollisionAlgorithmCreateFunc(shape0, shape1);
  choice.trigger = &trigger;
  dispatcher.registerCollisionCreateFunc(shape0, shape1, &choice);
}

btCollisionAlgorithm* TriggerPairAlgorithms::Choice::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  // One body without contact response is enough. This is read only at creation, so a later switch
  // leaves an existing algorithm as it is.
  const bool sensing = !body0->getCollisionObject()->hasContactResponse() ||
                       !body1->getCollisionObject()->hasContactResponse();
  return (sensing ? trigger : solid)->CreateCollisionAlgorithm(ci, body0, body1);
}

}  // namespace platform::physics_internal
