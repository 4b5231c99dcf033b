// Light: fields.
#include "platform/render/Light.h"

namespace platform {

// Describes lights and their enums to field visitors by name, and keeps the enabled lights in a
// shared list that enabling joins and disabling leaves.
STUNT_REGISTER_COMPONENT(Light, "Light")

const EnumInfo& DescribeEnum(LightType*) {
  // Each number must stay equal to its enumerator's value in the header, where they count from 0.
  static const EnumInfo info{"LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}}};
  return info;
}

const EnumInfo& DescribeEnum(LightShadows*) {
  static const EnumInfo info{"LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}}};
  return info;
}

void Light::Reflect(FieldVisitor& v) {
  v("type", type);
  v("color", color);
  v("intensity", intensity);
  v("shadows", shadows);
  v("range", range);
  v("spotAngle", spotAngle);
}

}  // namespace platform

namespace platform {

const std::vector<Light*>& Light::Enabled() {
  return EnabledList<Light>::Items();
}

void Light::OnEnable() {
  EnabledList<Light>::Add(this, enabledSlot_);
}

void Light::OnDisable() {
  // Removal goes by the slot passed to Add.
  EnabledList<Light>::Remove(enabledSlot_);
}

}  // namespace platform
