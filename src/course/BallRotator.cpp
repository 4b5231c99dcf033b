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
  const platform::Vector3 velocity = body->velocity();
  // A body at rest has no speed in any axes of its own (most rocks wait for their trigger).
  localVelocity = velocity == platform::Vector3(0, 0, 0)
                      ? velocity
                      : body->transform().InverseTransformDirection(velocity);
  xRot += speed * localVelocity.z * world().time().deltaTime();
  platform::Transform& t = transform();
  if (rolledKnown_ && xRot == rolledTo_ && t.localRotation() == rolled_) return;
  // A turn about x alone: the Euler rotation {xRot, 0, 0} without the two turns of 0 degrees.
  t.SetLocalRotation(glm::angleAxis(glm::radians(xRot), platform::math::kRight));
  rolledTo_ = xRot;
  rolled_ = t.localRotation();
  rolledKnown_ = true;
}
