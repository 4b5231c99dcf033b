// GravityActivator: releasing the held bodies.
#include "course/GravityActivator.h"

#include "course/CourseCar.h"

// Releases a list of held bodies when a body with the expected tag enters the trigger.
STUNT_REGISTER_COMPONENT(GravityActivator, "GravityActivator")

void GravityActivator::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("tagToCompare", tagToCompare);
  v("objectsToActivateGravityUpon", objectsToActivateGravityUpon);
}

void GravityActivator::OnTriggerEnter(platform::Collider& other) {
  if (!CourseCar::Body(other, tagToCompare)) return;
  for (const auto& held : objectsToActivateGravityUpon) {
    if (platform::RigidBody* body = held.Get()) {
      // Gravity does not move a kinematic body, so both settings have to change.
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
      body->WakeUp();
    }
  }
}
