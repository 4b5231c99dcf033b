// CarInputButton: an on-screen control of the drivable cars (throttle pedal, brake, handbrake,
// steer left / right). While `pressing` is set, a car under player control reads it as that
// input at full strength. Pointer handlers call "PointerDown" / "PointerUp" by name.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {

enum class CarInput : uint8_t {
  Throttle = 0,
  Brake = 1,
  Handbrake = 2,
  SteerLeft = 3,
  SteerRight = 4
};
const EnumInfo& DescribeEnum(CarInput*);

class CarInputButton : public Component {
  STUNT_COMPONENT(CarInputButton, Component)

  static void Describe(TypeBuilder<CarInputButton>& t);
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~CarInputButton() override;

  void PointerDown() { pressing = true; }
  void PointerUp() { pressing = false; }

  /// True when an enabled button of that input is pressed.
  static bool Pressed(CarInput input);

  CarInput input = CarInput::Throttle;
  bool pressing = false;

 private:
  bool listed_ = false;
};

}  // namespace platform
