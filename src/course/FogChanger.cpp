// FogChanger: the fog fade towards the next area's colour.
#include "course/FogChanger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderSettings.h"

STUNT_REGISTER_COMPONENT(FogChanger, "FogChanger")

namespace {
// Share of the remaining difference covered per second of game time.
constexpr float kFadeRate = 5;
// Squared distance under which two colours count as the same (the engine's colour equality).
constexpr float kSameColour = 1e-10f;

bool SameColour(const platform::Color& a, const platform::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < kSameColour;
}

platform::Color Lerp(const platform::Color& a, const platform::Color& b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

void FogChanger::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("Citylights", Citylights);
  v("NextCity", NextCity);
  v("Camera", Camera);
}

void FogChanger::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("Player")) return;
  const int city = static_cast<int>(NextCity);
  // An area outside the five is left alone: the trigger leads nowhere.
  if (city < 0 || city > static_cast<int>(CitySelect::Bridge)) return;
  if (city >= static_cast<int>(Citylights.size())) {
    platform::Log::Error("FogChanger: ", gameObject().name(), " has no fog colour for area ", city);
    return;
  }
  StartRoutine(FadeFog(Citylights[city].fogColor));
}

platform::Routine FogChanger::FadeFog(platform::Color target) {
  platform::RenderSettings& settings = world().System<platform::RenderSettings>();
  platform::Color fog = settings.fogColor();
  while (!SameColour(fog, target)) {
    fog = Lerp(fog, target, kFadeRate * world().time().deltaTime());
    settings.SetFogColor(fog);
    if (platform::Camera* camera = Camera.Get()) camera->backgroundColor = fog;
    co_await platform::NextFrame();
  }
}
