// MovingPlatform: catching and letting go of the car.
#include "course/MovingPlatform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

STUNT_REGISTER_COMPONENT(MovingPlatform, "MovingPlatform")

void MovingPlatform::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v.Runtime("objectCatched", objectCatched);
}

void MovingPlatform::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().layer() != kCarLayer || objectCatched) return;
  // The car as a whole: the object of its rigid body, whose children its colliders are (the
  // scene may keep its cars under a group, which must not ride along).
  platform::RigidBody* body = other.attachedRigidbody();
  platform::GameObject& car = body ? body->gameObject() : other.gameObject();
  objectCatched = &car;
  car.transform().SetParent(&transform(), true);
}

void MovingPlatform::OnTriggerExit(platform::Collider& other) {
  if (other.gameObject().layer() != kCarLayer) return;
  platform::Log::Info("Trigger Exit with ", other.gameObject().name(), " ",
                      other.gameObject().layer());
  if (platform::GameObject* caught = objectCatched.Get())
    caught->transform().SetParent(nullptr, true);
}
