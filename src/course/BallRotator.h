// BallRotator: rolls a ball or wheel with the forward speed of the body that carries it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"

class BallRotator : public platform::Component {
  STUNT_COMPONENT(BallRotator, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  platform::Ref<platform::RigidBody> rigidbody;
  /// Degrees per metre travelled.
  float speed = 50;
  /// The body's velocity in its own axes, as of the last frame.
  platform::Vector3 localVelocity{0, 0, 0};
  /// Accumulated roll, degrees.
  float xRot = 0;

 private:
  // The roll last put on the transform and the rotation that gave: a ball at rest keeps it.
  float rolledTo_ = 0;
  platform::Quaternion rolled_{1, 0, 0, 0};
  bool rolledKnown_ = false;
};
