// SceneLighting: applies the scene's values.
#include "platform/render/SceneLighting.h"

#include "platform/core/World.h"

namespace platform {

STUNT_REGISTER_COMPONENT(SceneLighting, "SceneLighting")

void SceneLighting::OnCreate() {
  world().System<RenderSettings>().lighting() = lighting;
}

}  // namespace platform
