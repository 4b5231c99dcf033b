// ReplayRecorder: records every run of a level scene (career, mega ramp, free ride, race). From
// the moment the player's car is let go (the countdown's "GO!") it keeps, every other physics
// step, the pose and inputs of that car and of the race's rivals, and the run's events:
// coins picked up, lives spent, the car put back, finishes. It reads what the level already
// shows (the level manager's coins and lives, the finish, the racers' statistics) and changes
// none of it. When the level end begins it closes the run: the run is kept as the last run for
// the result panel's replay and in "replays/last.rpl", and a finished run that beats the
// level's best replaces it as the ghost ("replays/ghost_<mode>_<level>.rpl"). The result
// panels' time labels show the run's time against the best.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "replay/RunRecording.h"

class LevelManager;
class Player;
class VehicleStats;
class VEX_GameController;
namespace platform {
class CarController;
}

class ReplayRecorder : public platform::Component {
  STUNT_COMPONENT(ReplayRecorder, platform::Component)

 public:
  /// The recorder of the loaded level scene; null without one.
  static platform::Ref<ReplayRecorder> instance;
  /// Samples are taken every this many physics steps (25 a second at the 0.02 s step).
  static constexpr int kStepsPerSample = 2;
  /// A car that moves farther than this in one physics step was put somewhere (metres).
  static constexpr float kJump = 3;

  /// What the recorder is doing.
  enum class Phase { Waiting, Recording, Closed, Off };

  static void Describe(platform::TypeBuilder<ReplayRecorder>& t);
  void Reflect(platform::FieldVisitor& v) override;

  void OnCreate() override;
  /// Finds the level's controller and manager and reads the level's best run.
  void OnStart() override;
  /// Waits for the car to be let go, then samples and watches for events.
  void OnPhysicsStep() override;

  /// The level end began: the run is over, lost or won. Called by the level end once.
  static void RunEnded(bool won);
  void EndRun(bool won);
  /// No recording in this scene (a replay file is being watched instead).
  void SwitchOff();

  Phase phase() const { return phase_; }
  /// Seconds since the car was let go, counted in physics steps; 0 before.
  float runTime() const { return steps_ * stepSeconds_; }
  /// The run being recorded, or the last one once closed.
  const RunRecording& run() const { return *run_; }
  /// The level's best finished run (read at the start); `hasBest()` says whether there is one.
  const RunRecording& best() const { return best_; }
  bool hasBest() const { return hasBest_; }
  /// The run just closed beat the best (or was the first finished one).
  bool newBest() const { return newBest_; }

  /// "TIME 00:41.28 - NEW BEST" and the like, for a run of `time` s against `best` s (< 0 none).
  static std::string TimeAgainstBest(float time, float best);
  /// "01:23.45".
  static std::string RaceClock(float seconds);

  // Scene settings.
  /// The race's rivals, recorded after the player's car.
  std::vector<platform::Ref<platform::GameObject>> rivals;
  /// The labels on the result panels that show the time against the best.
  std::vector<platform::Ref<platform::Text>> timeLabels;

  // Run state, for scenarios.
  int recordedSamples = 0;
  int recordedEvents = 0;
  float runSeconds = 0;

 private:
  void Begin();
  void Sample();
  void WatchEvents();
  void AddEvent(ReplayEventKind kind, int track, int value);
  void KeepRun(bool won);
  void ShowTimes();

  VEX_GameController* controller_ = nullptr;
  platform::Ref<platform::GameObject> car_;
  platform::Ref<platform::CarController> carController_;
  platform::Ref<Player> player_;
  std::vector<platform::Ref<VehicleStats>> rivalStats_;
  std::vector<platform::Ref<platform::CarController>> rivalCars_;
  /// Per car: where it was at the last step, and whether it had finished.
  platform::Vector3 lastPosition_[RunRecording::kMaxTracks];
  bool finished_[RunRecording::kMaxTracks] = {};
  ReplaySample frame_[RunRecording::kMaxTracks];
  int lastCoins_ = 0;
  int lastLives_ = 0;
  bool lastHeld_ = false;
  int steps_ = 0;
  float stepSeconds_ = 0.02f;
  int mode_ = 0;
  int level_ = 0;
  Phase phase_ = Phase::Waiting;
  /// Shared with the data folder's writer while it writes the closed run; never changed after.
  std::shared_ptr<RunRecording> run_ = std::make_shared<RunRecording>();
  RunRecording best_;
  bool hasBest_ = false;
  bool newBest_ = false;
  bool fullLogged_ = false;
};
