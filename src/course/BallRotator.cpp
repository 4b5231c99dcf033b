// BallRotator: the roll from the carrier's local forward speed.
#include "course/BallRotator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

STUNT_REGISTER_COMPONENT(BallRotator, "BallRotator")

void BallRotator::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("rigidbody", rigidbody);
  v("speed", speed);
  v("localVelocity", localVelocity);
  v("xRot", xRot);
}

void BallRotator::OnStart() {
  if (!rigidbody) {
    platform::Log::Error("BallRotator: ", gameObject().name(), " has no rigid body to follow");
  }
}

void BallRotator::OnFrame() {
  platform::RigidBody* body = rigidbody.Get();
  if (!body) return;
  localVelocity = body->transform().InverseTransformDirection(body->velocity());
  xRot += speed * localVelocity.z * world().time().deltaTime();
  // A turn about x alone: the Euler rotation {xRot, 0, 0} without the two turns of 0 degrees.
  transform().SetLocalRotation(glm::angleAxis(glm::radians(xRot), platform::math::kRight));
}
