// LevelLoading: the LevelStart routine.
#include "persistence/LevelLoading.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace {
// Takes a screen from its loading overlay into the next scene: `LevelStart` runs the optional
// steps and starts the load, and `Follow` then tracks the handle each frame. Failures at either
// stage hide the overlay, so it does not stay over the screen.
void Hide(platform::GameObject* overlay) {
  if (overlay) overlay->SetActive(false);
}
}  // namespace

// `steps` is taken by value, so its callbacks and overlay reference stay alive across the waits.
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
    // `async` is left untouched here, since no load was started.
    Hide(steps.overlay.Get());
    co_return;
  }
  async = Start(world, name, steps.overlay.Get());
}

std::shared_ptr<platform::SceneLoad> LevelLoading::Start(platform::World& world,
                                                         std::string_view name,
                                                         platform::GameObject* overlay) {
  std::shared_ptr<platform::SceneLoad> load = world.LoadSceneAsync(name);
  if (!load) Hide(overlay);
  return load;
}

void LevelLoading::Follow(std::shared_ptr<platform::SceneLoad>& async, platform::Image* bar,
                          platform::GameObject* overlay) {
  if (!async) return;
  if (async->failed()) {
    Hide(overlay);
    // Dropping the handle makes later calls return at the null check, so a failure is handled
    // once.
    async.reset();
    return;
  }
  if (bar) bar->SetFillAmount(FillAmount(async->progress()));
}
