// LevelBenchmark: a level played headless on the autopilot for a fixed stretch of game time,
// timing every frame on the thread's CPU clock. `stuntdrive --benchmark` prints the figures;
// the level-frame benchmark in bench/ runs it beside a bare Bullet copy of the level's world.
// A level the autopilot has finished starts again, so the whole stretch is driving; the frames
// that load it are counted apart.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AutopilotDriver.h"
#include "GameSession.h"

namespace app {

/// Mean, 99th percentile and maximum of a set of durations (seconds).
struct FrameTimes {
  int frames = 0;
  double mean = 0;
  double p99 = 0;
  double max = 0;
  double total = 0;
  static FrameTimes Of(std::vector<double> seconds);
};

class LevelBenchmark {
 public:
  /// "CarrerLevel:60", "MultiPlayerLevel:10", "Endless Mode": a scene of the build, and for a
  /// level scene the level to play (1 when not given). False with the reason in `error`.
  static bool ParseLevel(std::string_view text, std::string& scene, int& level, std::string& error);

  /// Plays in a data folder of its own, deleted at the end, so the player's save is untouched,
  /// on the test clock and the random source seeded with `seed`: the same seed plays the same
  /// run.
  LevelBenchmark(std::string scene, int level, uint32_t seed = 1);
  ~LevelBenchmark();
  LevelBenchmark(const LevelBenchmark&) = delete;
  LevelBenchmark& operator=(const LevelBenchmark&) = delete;

  /// Launches the game in the level's scene and runs until the autopilot drives (at most a
  /// few seconds of game time). False, with the reason in `error`, when it does not.
  bool Start(std::string& error);
  /// One 1/60 s frame with the autopilot at the wheel, and after a load the physics warm-up, as
  /// a front end does between frames; returns their thread CPU time.
  double Frame();
  /// The last frame activated a scene (the level starting again).
  bool loadedScene() const { return loaded_; }
  int restarts() const { return restarts_; }
  platform::World& world() { return session_->world(); }

  struct Report {
    FrameTimes frames;  // the driving frames
    FrameTimes loads;   // the frames that started the level again
    double gameSeconds = 0;
    double wallSeconds = 0;
    double physicsSeconds = 0;  // of the frames' CPU time, spent in physics steps
    // How the run went, the same on every run of one seed: the level restarts and where the
    // player's car stands at the end.
    int restarts = 0;
    // The heaviest driving frames, heaviest first: the frame number and its CPU time.
    std::vector<std::pair<int64_t, double>> heaviest;
    bool hasCar = false;
    platform::Vector3 car{};
  };
  /// Plays `seconds` of game time and measures it.
  Report Run(double seconds);
  static void Print(std::FILE* out, std::string_view level, const Report& report);

 private:
  /// The physics warm-up, after the autopilot's look at a new scene; its CPU time (0 when no
  /// scene came in).
  double WarmUpAfterLoad();

  std::filesystem::path dataDir_;
  std::string scene_;
  std::unique_ptr<GameSession> session_;
  AutopilotDriver autopilot_;
  bool loaded_ = false;
  bool restartAsked_ = false;
  int restarts_ = 0;
  int idleFrames_ = 0;
};

}  // namespace app
