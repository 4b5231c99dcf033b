// Vehicle_AI: on the car of the level scene manager's endless variant. While a side button is
// held the car slides sideways (and creeps forward) within its limits; with the buttons
// released it straightens up along the road. It shows the magnet effect while a coin magnet
// runs and ends the magnet 10 s after it first saw it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Vehicle_AI : public platform::Component {
  STUNT_COMPONENT(Vehicle_AI, platform::Component)

 public:
  /// Seconds a coin magnet lasts here.
  static constexpr float kMagnetSeconds = 10;
  /// Forward creep while sliding, units per second.
  static constexpr float kSlideCreep = 5;

  static platform::Ref<Vehicle_AI> instance;

  static void Describe(platform::TypeBuilder<Vehicle_AI>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  void MagnetDelay();

  bool moveleft = false;
  bool moveright = false;
  float MoveLeftLimit = -6;
  float MoveRightLimit = 6;
  float L_R_MoveSpeed = 8;
  platform::Ref<platform::GameObject> MagnetParticle;
};
