// RampTruckTrigger: the trigger on a ramp truck's ramp. It puts the player's car at the launch
// pose, lifts it clear of the ramp and throws it forward at a set speed: a jump, during which
// the car does not drive and traffic hits cost nothing; the landing gives the car back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"

class RampTruckTrigger : public platform::Component {
  STUNT_COMPONENT(RampTruckTrigger, platform::Component)

 public:
  /// How far the car is lifted along its up axis, per second of the current step (m/s).
  static constexpr float kLift = 200;
  /// Booster time the launch adds (s).
  static constexpr float kBoosterSeconds = 1;

  void Reflect(platform::FieldVisitor& v) override;
  void OnTriggerEnter(platform::Collider& other) override;

  /// Launch pose for the car.
  platform::Ref<platform::GameObject> _CarPosition;
  /// Launch speed along the world's forward (Z) axis (m/s).
  float Speed = 65;
  /// The last car launched, and its rigid body.
  platform::Ref<platform::GameObject> _playercar;
  platform::Ref<platform::RigidBody> _rb;
};
