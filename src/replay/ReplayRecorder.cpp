// ReplayRecorder: sampling the cars, noticing the run's events, and keeping the run.
#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "career/LevelManager.h"
#include "career/VEX_GameController.h"
#include "course/Player.h"
#include "game/GameManager.h"
#include "game/ModeNo.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"
#include "race/VehicleStats.h"
#include "replay/ReplayFile.h"

// Turns one drive through a level into a RunRecording and a line of text. OnStart reads the mode,
// the level and the stored best. OnPhysicsStep waits until the player's car is no longer held,
// begins the run, then looks for events in every step and samples in every second one. EndRun
// closes the run, hands it to the background writer and fills the time labels. The phase never
// returns to Waiting, so a recorder handles a single run, and `steps_` is the one clock behind
// events, samples and finish time.
STUNT_REGISTER_COMPONENT(ReplayRecorder, "ReplayRecorder")

platform::Ref<ReplayRecorder> ReplayRecorder::instance;

namespace {

const bool g_replayRecorderRegistered = platform::ProcessStatics::Register(
    "ReplayRecorder", [] { ReplayRecorder::instance = nullptr; });

// Scales by 127 so that both ends fit an int8_t: 1 becomes 127 and -1 becomes -127. Input beyond
// them is clamped first, as a larger product would not fit.
int8_t Steer(float v) {
  return static_cast<int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127));
}
uint8_t Pedal(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// A missing car gives the default inputs, all zero, so a rival without a controller still fills
// its place in the frame.
ReplayInputs InputsOf(const platform::CarController* car, bool boost) {
  ReplayInputs in;
  if (!car) return in;
  in.steer = Steer(car->steerInput());
  in.throttle = Pedal(car->throttleInput());
  in.brake = Pedal(car->brakeInput());
  if (car->handbrakeInput() > 0.5f) in.flags |= ReplayInputs::kHandbrake;
  if (boost) in.flags |= ReplayInputs::kBoost;
  return in;
}

}  // namespace

void ReplayRecorder::Describe(platform::TypeBuilder<ReplayRecorder>& t) {
  t.Method("SwitchOff", &ReplayRecorder::SwitchOff);
}

void ReplayRecorder::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("rivals", rivals);
  v("timeLabels", timeLabels);
  v.Runtime("recordedSamples", recordedSamples);
  v.Runtime("recordedEvents", recordedEvents);
  v.Runtime("runSeconds", runSeconds);
}

void ReplayRecorder::OnCreate() {
  (void)g_replayRecorderRegistered;
  instance = this;
}

void ReplayRecorder::OnStart() {
  if (platform::GameObject* tagged = world().FindWithTag("GameController")) {
    controller_ = tagged->GetComponent<VEX_GameController>();
  }
  mode_ = SaveData::LiveModeNo();
  level_ = GameManager::Instance().CurrentLevel;
  stepSeconds_ = world().time().fixedStep();
  if (mode_ == kDeathRace || !controller_) {
    phase_ = Phase::Off;
    return;
  }
  // One entry is pushed for each rival, null when the car or component is missing, so that index t
  // - 1 means the same rival in all three lists.
  for (const auto& rival : rivals) {
    platform::GameObject* car = rival.Get();
    rivalStats_.push_back(car ? car->GetComponent<VehicleStats>() : nullptr);
    rivalCars_.push_back(car ? car->GetComponent<platform::CarController>() : nullptr);
  }
  // The mode and level inside the file must match as well as its name. `best_` may hold a rejected
  // run after this, so `hasBest_` has to be asked first.
  hasBest_ = ReplayFile::Load(ReplayFile::GhostName(mode_, level_), best_) && best_.finished &&
             best_.mode == mode_ && best_.level == level_;
}

void ReplayRecorder::SwitchOff() {
  phase_ = Phase::Off;
}

void ReplayRecorder::OnPhysicsStep() {
  if (phase_ == Phase::Waiting) {
    platform::GameObject* car = controller_ ? controller_->PlayerMain.Get() : nullptr;
    auto* driving = car ? car->GetComponent<platform::CarController>() : nullptr;
    if (!driving || !car->activeInHierarchy() || driving->held()) return;
    car_ = car;
    carController_ = driving;
    Begin();
  }
  if (phase_ != Phase::Recording) return;
  if (!car_) {
    phase_ = Phase::Closed;
    return;
  }
  // Events come before the sample and before `steps_` grows, so both carry the time of this step:
  // with a 0.02 s step, a reset noticed in step 4 and sample 2 are both at 0.08 s.
  // RunRecording::ResetBetween counts on that.
  WatchEvents();
  if (steps_ % kStepsPerSample == 0) Sample();
  ++steps_;
  runSeconds = runTime();
}

void ReplayRecorder::Begin() {
  const int tracks =
      1 + static_cast<int>(std::min<size_t>(rivals.size(), RunRecording::kMaxTracks - 1));
  run_->Begin(mode_, level_, controller_->currentPlayer, tracks, stepSeconds_ * kStepsPerSample);
  steps_ = 0;
  fullLogged_ = false;
  newBest_ = false;
  // The baselines are taken from the current state, so that coins, lives and positions from before
  // the start do not show up as events in the first step.
  lastPosition_[0] = car_->transform().position();
  for (int t = 1; t < tracks; ++t) {
    platform::GameObject* rival = rivals[t - 1].Get();
    lastPosition_[t] = rival ? rival->transform().position() : platform::Vector3(0);
    finished_[t] = false;
  }
  finished_[0] = false;
  const LevelManager* level = LevelManager::instance.Get();
  lastCoins_ = level ? level->CoinsCOunt : 0;
  lastLives_ = level ? level->live : 0;
  player_ = car_->GetComponent<Player>();
  lastHeld_ = player_ && player_->held();
  phase_ = Phase::Recording;
}

void ReplayRecorder::Sample() {
  const LevelManager* level = LevelManager::instance.Get();
  const bool boost = level && level->_FieldViewBool;
  frame_[0].position = car_->transform().position();
  frame_[0].rotation = car_->transform().rotation();
  frame_[0].inputs = InputsOf(carController_.Get(), boost);
  for (int t = 1; t < run_->trackCount(); ++t) {
    platform::GameObject* rival = rivals[t - 1].Get();
    // A rival that is gone keeps the pose left in `frame_` by the sample before, so its track
    // stays as long as the others.
    if (rival) {
      frame_[t].position = rival->transform().position();
      frame_[t].rotation = rival->transform().rotation();
    }
    frame_[t].inputs = InputsOf(rivalCars_[t - 1].Get(), false);
  }
  if (!run_->AddSamples(frame_) && !fullLogged_) {
    fullLogged_ = true;
    platform::Log::Warning("Replay: the run is longer than ", run_->duration(),
                           " s; the rest is not recorded and it will not be a ghost");
  }
  recordedSamples = run_->sampleCount();
}

void ReplayRecorder::AddEvent(ReplayEventKind kind, int track, int value) {
  ReplayEvent e;
  e.time = runTime();
  e.kind = kind;
  e.track = static_cast<uint8_t>(track);
  e.value = value;
  // `fullLogged_` is shared with Sample, so a run gives one warning at most, whichever buffer
  // fills first.
  if (!run_->AddEvent(e) && !fullLogged_) {
    fullLogged_ = true;
    platform::Log::Warning("Replay: too many events in one run; the rest are not recorded");
  }
  recordedEvents = static_cast<int>(run_->events().size());
}

void ReplayRecorder::WatchEvents() {
  if (const LevelManager* level = LevelManager::instance.Get()) {
    if (level->CoinsCOunt > lastCoins_)
      AddEvent(ReplayEventKind::Coin, 0, level->CoinsCOunt - lastCoins_);
    if (level->live < lastLives_) AddEvent(ReplayEventKind::Crash, 0, level->live);
    lastCoins_ = level->CoinsCOunt;
    lastLives_ = level->live;
  }
  // With no life left a crash holds the car for the revive offer instead of spending one.
  const bool held = player_ && player_->held();
  // The change from free to held is the event, so a car held for many steps adds one crash.
  if (held && !lastHeld_) AddEvent(ReplayEventKind::Crash, 0, 0);
  lastHeld_ = held;

  for (int t = 0; t < run_->trackCount(); ++t) {
    platform::GameObject* car = t == 0 ? car_.Get() : rivals[t - 1].Get();
    if (!car) continue;
    const platform::Vector3 at = car->transform().position();
    // At a 0.02 s step, 3 m is 150 m/s, so a car driven slower than that does not set this off.
    if (glm::distance(at, lastPosition_[t]) > kJump) AddEvent(ReplayEventKind::Reset, t, 0);
    lastPosition_[t] = at;
    const bool done = t == 0 ? GameManager::Instance().Drag
                             : rivalStats_[t - 1] && rivalStats_[t - 1]->isRaceCompleted;
    if (done && !finished_[t]) {
      finished_[t] = true;
      AddEvent(ReplayEventKind::Finish, t, 0);
      if (t == 0) run_->MarkFinished(runTime());
    }
  }
}

void ReplayRecorder::RunEnded(bool won) {
  if (ReplayRecorder* recorder = instance.Get()) recorder->EndRun(won);
}

void ReplayRecorder::EndRun(bool won) {
  // A run that never began is closed here, so that the car being let go later cannot start it. A
  // second call finds Closed and does nothing.
  if (phase_ != Phase::Recording) {
    if (phase_ == Phase::Waiting) phase_ = Phase::Closed;
    return;
  }
  phase_ = Phase::Closed;
  KeepRun(won);
  ShowTimes();
}

void ReplayRecorder::KeepRun(bool won) {
  if (run_->empty()) return;
  std::vector<std::string> files{std::string(ReplayFile::kLastRun)};
  // A tie keeps the old ghost, and a full recording is refused because something is cut off from
  // it.
  if (won && run_->finished && !run_->full() &&
      (!hasBest_ || run_->finishTime < best_.finishTime)) {
    newBest_ = true;
    files.push_back(ReplayFile::GhostName(mode_, level_));
  }
  // Encoded and written by the data folder's writer thread, off the frame that ends the run.
  ReplayFile::StoreInBackground(std::move(files), run_);
  if (!newBest_) return;
  platform::Log::Info("Replay: new best run of level ", level_, " in mode ", mode_, ": ",
                      RaceClock(run_->finishTime));
}

void ReplayRecorder::ShowTimes() {
  // A run that did not finish has no time to show.
  const std::string text =
      run_->finished ? TimeAgainstBest(run_->finishTime, hasBest_ ? best_.finishTime : -1) : "";
  for (const auto& label : timeLabels) {
    if (platform::Text* t = label.Get()) t->SetText(text);
  }
}

std::string ReplayRecorder::RaceClock(float seconds) {
  // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.996 s
  // becomes 6000 and reads 01:00.00, not 00:60.00. In the same way 83.45 s becomes 8345, which
  // splits into 1, 23 and 45.
  const long hundredths = std::lround(std::max(seconds, 0.0f) * 100);
  char out[32];
  std::snprintf(out, sizeof out, "%02ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60,
                hundredths % 100);
  return out;
}

std::string ReplayRecorder::TimeAgainstBest(float time, float best) {
  std::string text = "TIME " + RaceClock(time);
  if (best < 0) return text + " - NEW BEST";
  // 41.28 against 43 gives "TIME 00:41.28 - NEW BEST (-1.72)", and 45.5 against 43 gives "TIME
  // 00:45.50 - BEST 00:43.00 (+2.50)". An equal time takes the second form, with +0.00.
  const float diff = time - best;
  char gap[32];
  std::snprintf(gap, sizeof gap, "(%c%.2f)", diff < 0 ? '-' : '+', std::abs(diff));
  if (diff < 0) return text + " - NEW BEST " + gap;
  return text + " - BEST " + RaceClock(best) + " " + gap;
}
