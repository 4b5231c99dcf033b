// EmissionOnOff: blinks an emissive material (signs, beacons) while enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class EmissionOnOff : public platform::Component {
  STUNT_COMPONENT(EmissionOnOff, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnEnable() override;
  /// Stops the blinking; the keyword stays as it was.
  void OnDisable() override;

  platform::MaterialRef EmissionMaterial;
  /// Seconds on, then seconds off.
  float Delay = 0;

 private:
  platform::Routine Blink();
  platform::RoutineId blink_;
};
