// Light: a light for the front end: kind, colour, intensity and whether it casts shadows.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"

namespace platform {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
const EnumInfo& DescribeEnum(LightType*);
const EnumInfo& DescribeEnum(LightShadows*);

class Light : public Component {
  STUNT_COMPONENT(Light, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Every enabled light on an active object, in enable order (what the front end walks).
  static const std::vector<Light*>& Enabled();

  LightType type = LightType::Directional;
  Color color;
  float intensity = 1;
  LightShadows shadows = LightShadows::Soft;
  /// Metres; point and spot lights.
  float range = 10;
  /// Degrees; spot lights.
  float spotAngle = 30;

  bool castsShadows() const { return shadows != LightShadows::None; }
  void SetShadows(bool on) { shadows = on ? LightShadows::Soft : LightShadows::None; }

 private:
  EnabledList<Light>::Slot enabledSlot_;
};

}  // namespace platform
