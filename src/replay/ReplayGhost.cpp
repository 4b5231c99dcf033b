// ReplayGhost: the best run's car, following its poses.
#include "replay/ReplayGhost.h"

#include "career/VEX_GameController.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "replay/ReplayPuppet.h"
#include "replay/ReplayRecorder.h"

STUNT_REGISTER_COMPONENT(ReplayGhost, "ReplayGhost")

void ReplayGhost::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("ghostCar", ghostCar);
  v("ghostMaterial", ghostMaterial);
  v.Runtime("racing", racing);
  v.Runtime("ghostTime", ghostTime);
}

// The ghost is hidden before anything else, so each early return leaves it unseen and `racing`
// false, which makes OnFrame do nothing.
void ReplayGhost::OnStart() {
  Show(false);
  const ReplayRecorder* recorder = ReplayRecorder::instance.Get();
  if (!recorder || !recorder->hasBest() || !ghostCar) return;
  if (PreferenceKeys::Ghosts.Get(world().services().preferences) == 0) return;
  // The ghost looks like the car the best run was driven with.
  const platform::GameObject* tagged = world().FindWithTag("GameController");
  const auto* controller = tagged ? tagged->GetComponent<VEX_GameController>() : nullptr;
  const int car = recorder->best().car;
  const platform::GameObject* source =
      controller && car < static_cast<int>(controller->Players.size())
          ? controller->Players[car].PlayerObject.Get()
          : nullptr;
  if (!source || !ReplayPuppet::Build(*ghostCar, *source, &ghostMaterial)) {
    platform::Log::Warning("Replay: the ghost's car ", car, " is not in this scene; no ghost");
    return;
  }
  racing = true;
}

void ReplayGhost::OnFrame() {
  const ReplayRecorder* recorder = ReplayRecorder::instance.Get();
  if (!racing || !recorder) return;
  const bool running = recorder->phase() == ReplayRecorder::Phase::Recording;
  const RunRecording& best = recorder->best();
  ghostTime = recorder->runTime();
  // With a best run of 62.5 s the ghost stays until 63.5 s on the recorder's clock. While the
  // recorder is still waiting, `racing` is kept so that the ghost can set off later; in the other
  // cases it is cleared, and only OnStart sets it again.
  if (!running || ghostTime > best.duration() + kLinger) {
    // Once the player's run is over the ghost has had its race.
    if (recorder->phase() != ReplayRecorder::Phase::Waiting) racing = false;
    Show(false);
    return;
  }
  // Track 0 is the car the run was driven with; other cars of the best run are not shown.
  const ReplayPose pose = best.PoseAt(0, ghostTime);
  ghostCar->transform().SetPositionAndRotation(pose.position, pose.rotation);
  Show(true);
}

// Acts only on a change, so OnFrame can call it every frame, and does nothing when no ghostCar is
// set.
void ReplayGhost::Show(bool on) {
  if (ghostCar && ghostCar->activeSelf() != on) ghostCar->SetActive(on);
}
