// GameSession: one run of the game process inside the front end — the services on a data folder
// and the world. Launching again simulates a fresh process on the same data folder (process
// statics reset), keeping the wall clock where the previous run left it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/fx/AudioRecorder.h"
#include "platform/services/Services.h"

namespace app {

class GameSession {
 public:
  struct Settings {
    std::string contentDir = STUNT_CONTENT_DIR;
    std::optional<std::filesystem::path> dataDir;  // default: the per-user folder
    bool fakeClock = false;                        // scenarios and tests set the time
    bool deterministicLoads = true;                // fixed-frame drivers
    bool autoCloseAds = true;  // no viewer: simulated ads close when their countdown ends
    bool recordAudio = false;  // scenarios check what played
    int level = 0;             // development start in a level scene: the level to play
    int environment = 0;       // and its time of day (1 day, 2 dusk, 3 night; 0: the default)
  };

  explicit GameSession(Settings settings) : settings_(std::move(settings)) {}
  ~GameSession();

  /// Starts a fresh process: the build's opening scene, or `scene`. False when there is none.
  bool Launch(const std::string& scene = "");
  /// Ends the running process (world and services closed), if any.
  void Shutdown();
  /// Shuts down and deletes the data folder.
  void Wipe();

  /// One frame of `seconds` (fixed-frame drivers use 1/60 s).
  void Tick(float seconds = kFrame);
  static constexpr float kFrame = 1.0f / 60.0f;

  bool running() const { return world_ != nullptr; }
  platform::World& world() { return *world_; }
  platform::Services& services() { return *services_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  /// What played since the launch, when the settings record audio; null otherwise.
  platform::AudioRecorder* audio() const { return recorder_.get(); }

 private:
  Settings settings_;
  std::filesystem::path dataDir_;
  std::unique_ptr<platform::Services> services_;
  std::unique_ptr<platform::World> world_;
  std::shared_ptr<platform::AudioRecorder> recorder_;
  // The fake wall clock outlives a process restart, as the real one would.
  std::optional<platform::DateTime> clockNow_;
  std::optional<platform::TimeSpan> clockZone_;
};

}  // namespace app
