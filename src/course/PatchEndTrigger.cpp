// PatchEndTrigger: the delayed recycle.
#include "course/PatchEndTrigger.h"

#include "course/EnteringPlayer.h"
#include "game/PatchRegeneratorLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

// Turns the player's exit from the trigger into a delayed call on the road recycler. OnStart looks
// the recycler up once and keeps it, OnTriggerExit schedules Delay by name, and Delay makes the
// call.
STUNT_REGISTER_COMPONENT(PatchEndTrigger, "PatchEndTrigger")

void PatchEndTrigger::Describe(platform::TypeBuilder<PatchEndTrigger>& t) {
  t.Method("Delay", &PatchEndTrigger::Delay);
}

void PatchEndTrigger::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v.Runtime("environmentRegenerator", environmentRegenerator);
}

void PatchEndTrigger::OnStart() {
  PatchRegeneratorLink* recycler = gameObject().GetComponentInParent<PatchRegeneratorLink>();
  // The cast of a null recycler gives null, so the check below covers both a missing recycler and
  // one that is no component.
  environmentRegenerator = dynamic_cast<platform::Component*>(recycler);
  if (!environmentRegenerator) {
    platform::Log::Error("PatchEndTrigger: ", gameObject().name(),
                         " has no road recycler above it !");
  }
}

void PatchEndTrigger::OnTriggerExit(platform::Collider& other) {
  // The string must match the name registered in Describe.
  if (EnteringPlayer(other)) Schedule("Delay", kRegenerateDelay);
}

void PatchEndTrigger::Delay() {
  if (auto* recycler = dynamic_cast<PatchRegeneratorLink*>(environmentRegenerator.Get())) {
    recycler->Regenerate();
  }
}
