// GameSession: one run of the game process inside the front end — the services on a data folder
// and the world. Launching again simulates a fresh process on the same data folder (process
// statics reset), keeping the wall clock where the previous run left it.
#pragma once

#include <cstdint>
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
    uint32_t seed = 1;                             // the random seed with the fake clock
    bool deterministicLoads = true;                // fixed-frame drivers
    bool autoCloseAds = true;  // no viewer: simulated ads close when their countdown ends
    bool recordAudio = false;  // scenarios check what played
    int level = 0;             // development start in a level scene: the level to play
    int environment = 0;       // and its time of day (1 day, 2 dusk, 3 night; 0: the default)
    int car = -1;              // and the car to drive there (-1: the saved choice)
  };

  explicit GameSession(Settings settings) : settings_(std::move(settings)) {}
  ~GameSession();

  /// Starts a fresh process: the build's opening scene, or `scene`. False when there is none.
  bool Launch(const std::string& scene = "");
  /// Ends the running process (world and services closed), if any.
  void Shutdown();
  /// Shuts down and deletes the data folder.
  void Wipe();

  /// The device's memory from the next launch on (a process reads it when it starts); also set
  /// on the running process.
  void SetSystemMemoryMB(int mb);
  /// Whether the device is in the European Economic Area (the consent form's region), for the
  /// launches that follow.
  void SetInEea(bool inEea) { inEea_ = inEea; }
  /// The device's internet reachability, now and for the launches that follow.
  void SetReachability(platform::InternetReachability reachability);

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
  // The device outlives a process restart too.
  std::optional<int> memoryMB_;
  std::optional<platform::InternetReachability> reachability_;
  bool inEea_ = false;
};

}  // namespace app
