// Checkpointt: the pick by the lane-driving car.
#include "course/Checkpointt.h"

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/AudioSource.h"
#include "platform/physics/Collider.h"

STUNT_REGISTER_COMPONENT(Checkpointt, "Checkpointt")

platform::Event<> Checkpointt::OnCheckpointPicked;

namespace {

// A fresh process has no listeners.
const bool g_checkpointtRegistered = platform::ProcessStatics::Register(
    "Checkpointt", [] { Checkpointt::OnCheckpointPicked.Clear(); });

// The endless mode's lane control, looked up by its registered name: the endless car is the one
// that carries it, switched on.
bool DrivesLanes(const platform::GameObject& object) {
  const platform::ComponentType* lanes = platform::ComponentType::Find("PlayerControl");
  if (!lanes) return false;
  const platform::Component* control = object.GetComponent(*lanes);
  return control && control->enabled();
}

}  // namespace

void Checkpointt::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("clip", clip);
  v("destroyAfterSeconds", destroyAfterSeconds);
}

void Checkpointt::OnTriggerEnter(platform::Collider& other) {
  (void)g_checkpointtRegistered;
  platform::GameObject& car = other.gameObject();
  if (!DrivesLanes(car)) return;
  if (auto* source = car.GetComponent<platform::AudioSource>()) source->PlayOneShot(clip.Get());
  OnCheckpointPicked.Invoke();
  world().Destroy(&gameObject(), destroyAfterSeconds);
}
