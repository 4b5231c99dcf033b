// Petrol: a fuel can on the endless road. The player's car that drives through it starts the
// refill of its tank (the run controller fills the gauge while `PetrolFilling` is set); the can
// blinks out for 0.2 s and stays in place for the next car.
#pragma once

#include "platform/core/Component.h"

class Petrol : public platform::Component {
  STUNT_COMPONENT(Petrol, platform::Component)

 public:
  /// How long the can's model stays hidden after a pick-up (s).
  static constexpr float kBlinkSeconds = 0.2f;

  static void Describe(platform::TypeBuilder<Petrol>& t);
  void OnTriggerEnter(platform::Collider& other) override;
  /// Shows the can's model again.
  void Delay2();

 private:
  void ShowModel(bool on);
};
