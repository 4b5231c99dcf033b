// CoinsScript: a coin that flies to the car while the coin magnet is on. Within 20 m of the car
// it moves towards it every physics step; the car's own coin pickup then takes it. In the
// endless mode the coin collects itself when the car touches it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class CoinsScript : public platform::Component {
  STUNT_COMPONENT(CoinsScript, platform::Component)

 public:
  /// The magnet pulls coins closer than this to the car (m).
  static constexpr float kPullRadius = 20;

  void Reflect(platform::FieldVisitor& v) override;
  /// Finds the car (tag "Player"); a car that comes on later is found on the first frame.
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(platform::Collider& other) override;

  /// The car's object.
  platform::Ref<platform::GameObject> PlayerPosition;
  /// Distance to the car at the last physics step with the magnet on (m).
  float dist = 0;

 private:
  void FindCar();
};
