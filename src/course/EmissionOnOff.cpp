// EmissionOnOff: the blink loop.
#include "course/EmissionOnOff.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

// Runs an endless routine that switches a material's emission keyword on and off. OnEnable starts
// it and keeps its id in blink_, which OnDisable uses to stop it.
STUNT_REGISTER_COMPONENT(EmissionOnOff, "EmissionOnOff")

namespace {
constexpr const char* kEmission = "_EMISSION";
}  // namespace

void EmissionOnOff::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("EmissionMaterial", EmissionMaterial);
  v("Delay", Delay);
}

void EmissionOnOff::OnEnable() {
  if (!EmissionMaterial.Get()) {
    platform::Log::Error("EmissionOnOff: ", gameObject().name(), " has no emission material '",
                         EmissionMaterial.name(), "'");
    return;
  }
  // Stops a loop still held in blink_, so that two loops do not switch the same keyword.
  StopRoutine(blink_);
  blink_ = StartRoutine(Blink());
}

void EmissionOnOff::OnDisable() {
  StopRoutine(blink_);
  blink_ = {};
}

platform::Routine EmissionOnOff::Blink() {
  // The wait comes first: with Delay 0.5 the keyword goes on at 0.5 s, off at 1 s and on again at
  // 1.5 s.
  for (;;) {
    // A zero delay still waits a frame, so the loop never spins inside one.
    if (Delay > 0) {
      co_await platform::Seconds(Delay);
    } else {
      co_await platform::NextFrame();
    }
    if (platform::Material* m = EmissionMaterial.Get()) m->EnableKeyword(kEmission);
    if (Delay > 0) {
      co_await platform::Seconds(Delay);
    } else {
      co_await platform::NextFrame();
    }
    if (platform::Material* m = EmissionMaterial.Get()) m->DisableKeyword(kEmission);
  }
}
