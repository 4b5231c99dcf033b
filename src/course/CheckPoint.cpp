// CheckPoint: the pass, the indicator and the sound.
#include "course/CheckPoint.h"

#include "course/CourseCar.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

// Reacts to the first pass of the tagged car by showing an indicator, playing a sound and
// switching the gate off. OnStart must have run first, since it finds the audio source that the
// trigger uses.
STUNT_REGISTER_COMPONENT(CheckPoint, "CheckPoint")

namespace {
constexpr float kIndicatorSeconds = 1.5f;
}

void CheckPoint::Describe(platform::TypeBuilder<CheckPoint>& t) {
  t.Method("DisableCheckpointIndicator", &CheckPoint::DisableCheckpointIndicator);
}

void CheckPoint::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("playerTag", playerTag);
  v("checkpointIndicator", checkpointIndicator);
  v("catchFx", catchFx);
  v.Runtime("catchSoundFx", catchSoundFx);
}

void CheckPoint::OnStart() {
  catchSoundFx = gameObject().GetComponentInParent<platform::AudioSource>();
  if (checkpointIndicator) checkpointIndicator->SetActive(false);
}

void CheckPoint::OnTriggerEnter(platform::Collider& other) {
  // Logged before the tag test, so colliders that do not count as the car appear in the log too.
  platform::Log::Info("Trigger enter ", other.gameObject().name());
  if (!CourseCar::Body(other, playerTag)) return;
  if (checkpointIndicator) {
    checkpointIndicator->SetActive(true);
    Schedule("DisableCheckpointIndicator", kIndicatorSeconds);
  }
  if (platform::AudioSource* source = catchSoundFx.Get()) {
    source->PlayOneShot(catchFx.Get());
  } else {
    // A missing source costs only the sound; the gate is still switched off below.
    platform::Log::Error("CheckPoint: ", gameObject().path(), " has no audio source !");
  }
  // Done last, once the indicator and sound are under way; it keeps the gate from being passed
  // again.
  gameObject().SetActive(false);
}

void CheckPoint::DisableCheckpointIndicator() {
  if (checkpointIndicator) checkpointIndicator->SetActive(false);
}
