// Ai_Behaviour: the throttle and side buttons of the level scene manager's endless variant. It
// keeps the throttle pressed so the car drives on by itself, and a side button tilts the car
// towards its slide (not beyond 5.5 m from the road's centre).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Ai_Behaviour : public platform::Component {
  STUNT_COMPONENT(Ai_Behaviour, platform::Component)

 public:
  /// Beyond this x the side buttons no longer tilt or slide the car (m).
  static constexpr float kTiltLimit = 5.5f;

  static void Describe(platform::TypeBuilder<Ai_Behaviour>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  void MoveLeftDown();
  void MoveLeftUp();
  void MoveRightDown();
  void MoveRightUp();

  platform::Ref<platform::GameObject> RaceBtn;
  platform::Ref<platform::GameObject> PlayerCar;
  float TurnSpeed = 5;

 private:
  void Tilt(float yawDegrees);
};
