// CourseCar: the tag test on the entering collider's rigid body.
#include "course/CourseCar.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

platform::RigidBody* CourseCar::Body(platform::Collider& other, std::string_view tag) {
  platform::RigidBody* body = other.attachedRigidbody();
  return body && body->gameObject().CompareTag(tag) ? body : nullptr;
}
