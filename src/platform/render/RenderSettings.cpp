// RenderSettings: fields and the sky by name.
#include "platform/render/RenderSettings.h"

#include <algorithm>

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

namespace platform {
namespace {

float Luminance(const Color& c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}
Color Scaled(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, 1};
}
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A clear day sky is about this bright; brighter skies give no more light.
constexpr float kDaySky = 0.6f;

}  // namespace

SkyLight RenderSettings::Sky() const {
  SkyLight s;
  const Color ambient = lighting_.ambientLight;
  const Material* sky = lighting_.skybox.Get();
  if (!sky) {
    s.ambientSky = ambient;
    s.ambientGround = Scaled(ambient, 0.7f);
    return s;
  }
  s.zenith = sky->color;
  s.horizon = sky->horizon;
  const float brightness = Luminance(Mix(sky->color, sky->horizon, 0.5f));
  s.daylight = std::clamp(brightness / kDaySky, 0.0f, 1.0f);
  // The ambient light takes the sky's colour and fades with it; the ground gives back less.
  const float k = std::max(0.18f, s.daylight);
  s.ambientSky = Scaled(Mix(ambient, sky->color, 0.35f), k);
  s.ambientGround = Scaled(Mix(ambient, sky->horizon, 0.35f), 0.7f * k);
  // The sun's colour leans towards the horizon's (a red dusk); at night only moonlight is left.
  const float top = std::max({sky->horizon.r, sky->horizon.g, sky->horizon.b, 1e-3f});
  const Color tint = Mix({1, 1, 1, 1}, Scaled(sky->horizon, 1 / top), 0.45f);
  s.sunTint = Scaled(tint, std::max(0.12f, s.daylight));
  return s;
}

}  // namespace platform
