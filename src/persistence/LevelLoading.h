// LevelLoading: how the selection screens move on to a level — the timed routine LevelStart
// (optional interstitial and wait, then the scene loaded in the background) and the rule
// their loading overlay's fill bar follows while the load runs.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "persistence/Scenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Image;
class SceneLoad;
class World;
}  // namespace platform

class LevelLoading {
 public:
  /// What differs between the screens that use LevelStart.
  struct Steps {
    /// The screen's `LoadingSequence`: show an interstitial before loading.
    bool LoadingSequence = false;
    /// Seconds of game time to wait after the interstitial; 0 waits for the next frame.
    float adWait = 0;
    /// Runs first (level selection: switch on the engine-start sound).
    std::function<void()> beforeLoading;
    /// Shows the interstitial (the ad facade's ShowAds).
    std::function<void()> showAds;
    /// The screen's loading overlay, hidden again when the scene cannot be loaded.
    platform::Ref<platform::GameObject> overlay;
  };

  /// The routine: `beforeLoading`; with `LoadingSequence`, `showAds` then the wait; then
  /// `NextScene` starts loading in the background and its handle goes into `async` (which,
  /// like `world`, belongs to the component that owns the routine and so outlives it).
  static platform::Routine LevelStart(platform::World& world, Scenes NextScene, Steps steps,
                                      std::shared_ptr<platform::SceneLoad>& async);

  /// Starts loading `name` in the background. When the scene is not in the build table (the
  /// world logs it) there is no load: `overlay` is hidden again and the result is null.
  static std::shared_ptr<platform::SceneLoad> Start(platform::World& world, std::string_view name,
                                                    platform::GameObject* overlay);

  /// A screen's per-frame follow-up of its load: the fill bar keeps up with it, and when the
  /// scene could not be built (no file, bad content: the world logs why) the overlay is hidden
  /// and the handle dropped, so the screen can be used again.
  static void Follow(std::shared_ptr<platform::SceneLoad>& async, platform::Image* bar,
                     platform::GameObject* overlay);

  /// The fill bar for a load at `progress` (0 to 1): the progress itself, and full from 0.9,
  /// when the scene is parsed and only waits to be switched on.
  static float FillAmount(float progress) { return progress >= 0.9f ? 1.0f : progress; }
};
