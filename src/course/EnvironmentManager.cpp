// EnvironmentManager: sky material and shadows per environment.
#include "course/EnvironmentManager.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"

// Applies the chosen environment once, at the start of the level. OnStart reads its number from
// GameManager, hands the matching sky to the render settings and, for the night, turns off the
// sun's shadows. The two steps are independent: a missing sky is logged and the shadow step still
// runs.
STUNT_REGISTER_COMPONENT(EnvironmentManager, "EnvironmentManager")

namespace {
// The night: the sun casts no shadows.
constexpr int kNight = 3;
}  // namespace

void EnvironmentManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("Environments", Environments);
  v("Directional_Light", Directional_Light);
}

void EnvironmentManager::OnStart() {
  const int environment = GameManager::Instance().CurrentEnvironment;
  // Numbers start at 1: with four materials, 1 to 4 map to indexes 0 to 3, while 0 and 5 are
  // logged.
  if (environment < 1 || environment > static_cast<int>(Environments.size())) {
    platform::Log::Error("EnvironmentManager: no sky for environment ", environment,
                         "; the scene keeps its own");
  } else if (!Environments[environment - 1].Get()) {
    platform::Log::Error("EnvironmentManager: sky material '", Environments[environment - 1].name(),
                         "' of environment ", environment, " is missing");
  } else {
    world().System<platform::RenderSettings>().SetSkybox(Environments[environment - 1]);
    platform::Log::Info("EnvironmentManager: sky '", Environments[environment - 1].name(),
                        "' for environment ", environment);
  }
  if (environment == kNight) {
    if (platform::Light* light = Directional_Light.Get()) {
      light->SetShadows(false);
    } else {
      platform::Log::Error("EnvironmentManager: no directional light to darken");
    }
  }
}
