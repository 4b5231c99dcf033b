// RenderSettings: fields and the sky by name.
#include "platform/render/RenderSettings.h"

#include "platform/core/Log.h"

namespace platform {

const EnumInfo& DescribeEnum(FogMode*) {
  static const EnumInfo info{"FogMode",
                             {{"Linear", 0}, {"Exponential", 1}, {"ExponentialSquared", 2}}};
  return info;
}

void Lighting::Reflect(FieldVisitor& v) {
  v("fog", fog);
  v("fogColor", fogColor);
  v("fogMode", fogMode);
  v("fogDensity", fogDensity);
  v("fogStartDistance", fogStartDistance);
  v("fogEndDistance", fogEndDistance);
  v("skybox", skybox);
  v("ambientLight", ambientLight);
}

bool RenderSettings::SetSkybox(std::string_view materialName) {
  MaterialRef m;
  if (!m.Assign(materialName)) {
    Log::Error("No material named '", materialName, "' for the sky");
    return false;
  }
  lighting_.skybox = m;
  return true;
}

}  // namespace platform
