// ReplayPlayer: playback of the last run (or a replay file) with its cameras and controls.
#include "replay/ReplayPlayer.h"

#include <algorithm>
#include <utility>

#include "career/VEX_GameController.h"
#include "persistence/BackKey.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/services/Services.h"
#include "replay/ReplayPuppet.h"
#include "replay/ReplayRecorder.h"

STUNT_REGISTER_COMPONENT(ReplayPlayer, "ReplayPlayer")

platform::Ref<ReplayPlayer> ReplayPlayer::instance;

namespace {

// A single slot, made on first use: WatchAtStart fills it and OnStart empties it. A second run
// handed over before a scene takes the first replaces it.
std::shared_ptr<const RunRecording>& Pending() {
  static std::shared_ptr<const RunRecording> run;
  return run;
}

// The replay handed to the next level scene is set before the process starts and taken by
// that scene, so a fresh process keeps it.
const bool g_replayPlayerRegistered =
    platform::ProcessStatics::Register("ReplayPlayer", [] { ReplayPlayer::instance = nullptr; });

// Indexed by `view`, so the order must match ReplayView.
constexpr const char* kViewNames[] = {"CHASE", "ORBIT", "TRACKSIDE"};

const char* EventName(ReplayEventKind kind) {
  switch (kind) {
    case ReplayEventKind::Coin:
      return "coins";
    case ReplayEventKind::Crash:
      return "crash";
    case ReplayEventKind::Reset:
      return "reset";
    case ReplayEventKind::Finish:
      return "finish";
  }
  return "?";
}

// Null when nothing carries the tag or the tagged object has no such component; callers have to
// check.
VEX_GameController* Controller(platform::World& world) {
  platform::GameObject* tagged = world.FindWithTag("GameController");
  return tagged ? tagged->GetComponent<VEX_GameController>() : nullptr;
}

}  // namespace

void ReplayPlayer::WatchAtStart(std::shared_ptr<const RunRecording> run) {
  Pending() = std::move(run);
}

void ReplayPlayer::Describe(platform::TypeBuilder<ReplayPlayer>& t) {
  t.Method("Play", &ReplayPlayer::Play)
      .Method("Back", &ReplayPlayer::Back)
      .Method("UseCamera", &ReplayPlayer::UseCamera)
      .Method("TogglePause", &ReplayPlayer::TogglePause)
      .Method("Slower", &ReplayPlayer::Slower)
      .Method("Faster", &ReplayPlayer::Faster)
      .Shows("replayPanel");
}

void ReplayPlayer::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("replayPanel", replayPanel);
  v("replayCamera", replayCamera);
  v("puppets", puppets);
  v("hideWhilePlaying", hideWhilePlaying);
  v("clockText", clockText);
  v("viewText", viewText);
  v("speedText", speedText);
  v("pauseText", pauseText);
  v.Runtime("playing", playing);
  v.Runtime("paused", paused);
  v.Runtime("speed", speed);
  v.Runtime("playhead", playhead);
  v.Runtime("view", view);
  v.Runtime("ended", ended);
}

void ReplayPlayer::OnCreate() {
  (void)g_replayPlayerRegistered;
  instance = this;
}

void ReplayPlayer::OnStart() {
  // Moving out leaves the slot null, so a level scene loaded later is played as usual unless
  // another run is handed over.
  file_ = std::move(Pending());
  if (!file_) return;
  watchingFile_ = true;
  if (ReplayRecorder* recorder = ReplayRecorder::instance.Get()) recorder->SwitchOff();
}

void ReplayPlayer::Play() {
  const ReplayRecorder* recorder = ReplayRecorder::instance.Get();
  // A file being watched takes precedence over the recorder's run. In either case Start keeps a
  // plain pointer, so the run must stay alive as long as `source_` points to it.
  const RunRecording* run = watchingFile_ ? file_.get() : recorder ? &recorder->run() : nullptr;
  if (!run || run->empty()) {
    platform::Log::Warning("Replay: there is no run to play back");
    return;
  }
  Start(*run);
}

void ReplayPlayer::Start(const RunRecording& run) {
  // Comes first so that a run whose cars cannot be built leaves the canvases and the real cars as
  // they are.
  if (!BuildPuppets(run)) return;
  source_ = &run;
  // The canvases' state is saved only when no replay is playing yet. Saving again during playback
  // would record the faded values, and Back would then restore an invisible canvas.
  if (!playing) {
    // One entry for each canvas, missing ones included, so that Back can match the two lists by
    // index.
    wasShown_.assign(hideWhilePlaying.size(), {});
    for (size_t i = 0; i < hideWhilePlaying.size(); ++i) {
      platform::CanvasGroup* g = hideWhilePlaying[i].Get();
      if (!g) continue;
      wasShown_[i] = {g->alpha, g->interactable, g->blocksRaycasts};
      g->alpha = 0;
      g->interactable = false;
      g->blocksRaycasts = false;
    }
    HideRealCars(true);
  }
  playing = true;
  paused = false;
  ended = false;
  playhead = 0;
  nextEvent_ = 0;
  rig_.Reset();
  if (replayPanel) replayPanel->SetActive(true);
  if (replayCamera) {
    replayCamera->SetActive(true);
    lens_ = replayCamera->GetComponent<platform::Camera>();
  }
  // Puppets beyond the run's cars are switched off: with four puppets and a run of two cars, 0 and
  // 1 are on, 2 and 3 off.
  for (int t = 0; t < static_cast<int>(puppets.size()); ++t) {
    if (platform::GameObject* p = puppets[t].Get()) p->SetActive(t < run.trackCount());
  }
  // No playhead gives -1, so ShowLabels is sure to write the clock.
  shownHundredths_ = -1;
  ShowLabels();
  Place();
  platform::Log::Info("Replay: playing level ", run.level, " of mode ", run.mode, ", ",
                      ReplayRecorder::RaceClock(run.duration()), " long");
}

bool ReplayPlayer::BuildPuppets(const RunRecording& run) {
  // The run is recognised by its address, not its contents; playing the same object again reuses
  // the copies already built.
  if (puppetsOf_ == &run) return true;
  VEX_GameController* controller = Controller(world());
  const ReplayRecorder* recorder = ReplayRecorder::instance.Get();
  if (!controller || static_cast<int>(puppets.size()) < run.trackCount()) {
    platform::Log::Error("Replay: the scene has no room for the run's ", run.trackCount(),
                         " cars !");
    return false;
  }
  // Track 0 is the player's car, picked by the run's car number, and track t is rival t - 1, so
  // track 2 copies rivals[1]. The order of `rivals` must therefore match the order of the recorded
  // tracks.
  for (int t = 0; t < run.trackCount(); ++t) {
    const platform::GameObject* car = nullptr;
    if (t == 0 && run.car < static_cast<int>(controller->Players.size())) {
      car = controller->Players[run.car].PlayerObject.Get();
    } else if (t > 0 && recorder && t - 1 < static_cast<int>(recorder->rivals.size())) {
      car = recorder->rivals[t - 1].Get();
    }
    platform::GameObject* puppet = puppets[t].Get();
    if (!car || !puppet || !ReplayPuppet::Build(*puppet, *car)) {
      platform::Log::Error("Replay: car ", t, " of the run is not in this scene !");
      return false;
    }
  }
  // Noted only once every car is built, so a failed attempt is not taken for a finished one and
  // the next call builds again.
  puppetsOf_ = &run;
  return true;
}

void ReplayPlayer::HideRealCars(bool hide) {
  if (!hide) {
    // Goes through the meshes noted when hiding, not through the cars, and skips those that no
    // longer exist.
    for (const auto& mesh : hiddenMeshes_) {
      if (platform::MeshRenderer* m = mesh.Get()) m->visible = true;
    }
    hiddenMeshes_.clear();
    return;
  }
  std::vector<platform::GameObject*> cars;
  if (VEX_GameController* controller = Controller(world()))
    cars.push_back(controller->PlayerMain.Get());
  if (const ReplayRecorder* recorder = ReplayRecorder::instance.Get()) {
    for (const auto& rival : recorder->rivals) cars.push_back(rival.Get());
  }
  for (platform::GameObject* car : cars) {
    if (!car) continue;
    for (platform::MeshRenderer* m : car->GetComponentsInChildren<platform::MeshRenderer>(true)) {
      // Meshes already unseen are not noted; otherwise showing the cars again would reveal parts
      // that were meant to stay hidden.
      if (!m->visible) continue;
      m->visible = false;
      hiddenMeshes_.push_back(m);
    }
  }
}

void ReplayPlayer::Back() {
  if (!playing) return;
  if (watchingFile_) {
    world().services().application.Quit();
    return;
  }
  playing = false;
  paused = false;
  if (replayPanel) replayPanel->SetActive(false);
  if (replayCamera) replayCamera->SetActive(false);
  // The copies are only switched off, not taken apart, so the next Play of the same run can use
  // them again.
  for (const auto& p : puppets) {
    if (platform::GameObject* o = p.Get()) o->SetActive(false);
  }
  HideRealCars(false);
  for (size_t i = 0; i < hideWhilePlaying.size() && i < wasShown_.size(); ++i) {
    if (platform::CanvasGroup* g = hideWhilePlaying[i].Get()) {
      g->alpha = wasShown_[i].alpha;
      g->interactable = wasShown_[i].interactable;
      g->blocksRaycasts = wasShown_[i].blocksRaycasts;
    }
  }
}

void ReplayPlayer::UseCamera(int which) {
  // `view` indexes kViewNames and is cast to ReplayView, so it has to stay within 0 to 2: 7
  // becomes 2 and -1 becomes 0.
  view = std::clamp(which, 0, 2);
  rig_.Reset();
  ShowLabels();
  // Place reads `source_` without a check, and that is sure to be set only while playing.
  if (playing) Place();
}

void ReplayPlayer::TogglePause() {
  if (!playing) return;
  // At the end the button restarts the run instead of toggling. The event position goes back
  // together with the playhead, or the events would not be logged a second time; speed and view
  // are kept.
  if (ended) {
    playhead = 0;
    nextEvent_ = 0;
    ended = false;
    paused = false;
    rig_.Reset();
  } else {
    paused = !paused;
  }
  ShowLabels();
}

void ReplayPlayer::Slower() {
  // Comparing floats exactly works because 0.5, 1 and 2 have exact representations and are the
  // values assigned. From double speed this goes straight to half, not to normal.
  speed = speed == 0.5f ? 1.0f : 0.5f;
  ShowLabels();
}

void ReplayPlayer::Faster() {
  speed = speed == 2.0f ? 1.0f : 2.0f;
  ShowLabels();
}

void ReplayPlayer::OnFrame() {
  if (watchingFile_ && !fileStarted_) {
    // The level has set itself up in its first frame; from now on the file is what plays, and
    // the level's own controls (pause on the back key) stand aside.
    fileStarted_ = true;
    if (VEX_GameController* controller = Controller(world())) controller->SetEnabled(false);
    Start(*file_);
  }
  if (!playing || !source_) return;
  if (BackKey::Pressed(world())) {
    // Returns at once, since Back has ended the playback and nothing should be moved after it.
    Back();
    return;
  }
  if (!paused && !ended) {
    // Game time: a full-screen ad (which holds the game) holds the playback under it too.
    playhead += world().time().deltaTime() * speed;
    // The playhead is held at exactly the duration, so the last pose and the clock show the run's
    // end however far the frame overshot.
    if (playhead >= source_->duration()) {
      playhead = source_->duration();
      ended = true;
      platform::Log::Info("Replay: the end of the run");
    }
    LogPassedEvents();
    ShowLabels();
  }
  // Runs while paused or ended too, so that a restart through TogglePause, which does not place
  // anything itself, shows on the next frame.
  Place();
}

void ReplayPlayer::Place() {
  for (int t = 0; t < source_->trackCount() && t < static_cast<int>(puppets.size()); ++t) {
    if (platform::GameObject* p = puppets[t].Get()) {
      const ReplayPose pose = source_->PoseAt(t, playhead);
      p->transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
  }
  if (platform::GameObject* camera = replayCamera.Get()) {
    // The rig follows track 0, the player's car, and its field of view changes with the view, so
    // it is handed to the lens on each call.
    const float fov =
        rig_.Place(camera->transform(), static_cast<ReplayView>(view), *source_, 0, playhead);
    if (platform::Camera* lens = lens_.Get()) lens->fieldOfView = fov;
  }
}

void ReplayPlayer::LogPassedEvents() {
  const std::vector<ReplayEvent>& events = source_->events();
  // Goes on from where the last call stopped, so each event is logged once per playback, even if
  // several fall in one frame. With events at 1.0, 1.2 and 3.0 s and the playhead at 1.5, the
  // first two are logged and nextEvent_ is 2.
  for (; nextEvent_ < events.size() && events[nextEvent_].time <= playhead; ++nextEvent_) {
    const ReplayEvent& e = events[nextEvent_];
    platform::Log::Info("Replay ", ReplayRecorder::RaceClock(e.time), ": car ",
                        static_cast<int>(e.track), " ", EventName(e.kind),
                        e.kind == ReplayEventKind::Coin ? " +" + std::to_string(e.value) : "");
  }
}

void ReplayPlayer::ShowLabels() {
  if (source_) {
    // The clock is rewritten only when the hundredth changes: 12.347 s gives 1234, and it stays as
    // it is until the playhead reaches 12.35.
    const long hundredths = static_cast<long>(playhead * 100);
    if (hundredths != shownHundredths_ && clockText) {
      shownHundredths_ = hundredths;
      clockText->SetText(ReplayRecorder::RaceClock(playhead));
    }
  }
  if (viewText && viewText->text() != kViewNames[view]) viewText->SetText(kViewNames[view]);
  const char* rate = speed == 0.5f ? "x0.5" : speed == 2.0f ? "x2" : "x1";
  if (speedText && speedText->text() != rate) speedText->SetText(rate);
  // `ended` is asked first, as in TogglePause, so the label names what the button will do.
  const char* pause = ended ? "AGAIN" : paused ? "PLAY" : "PAUSE";
  if (pauseText && pauseText->text() != pause) pauseText->SetText(pause);
}
