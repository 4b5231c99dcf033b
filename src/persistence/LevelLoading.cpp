// LevelLoading: the LevelStart routine.
#include "persistence/LevelLoading.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

platform::Routine LevelLoading::LevelStart(platform::World& world, Scenes NextScene, Steps steps,
                                           std::shared_ptr<platform::SceneLoad>& async) {
  if (steps.beforeLoading) steps.beforeLoading();
  if (steps.LoadingSequence) {
    if (steps.showAds) steps.showAds();
    if (steps.adWait > 0) {
      co_await platform::Seconds(steps.adWait);
    } else {
      co_await platform::NextFrame();
    }
  }
  const std::string_view name = SceneName(NextScene);
  if (name.empty()) {
    platform::Log::Error("LevelStart: NextScene ", static_cast<int>(NextScene),
                         " is not a scene of the table");
    co_return;
  }
  async = world.LoadSceneAsync(name);
}
