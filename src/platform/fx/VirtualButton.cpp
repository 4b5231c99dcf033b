// VirtualButton: pointer presses into the named button.
#include "platform/fx/VirtualButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/VirtualButtons.h"

namespace platform {

// Turns pointer presses on a canvas element into reports to VirtualButtons under the pointer
// source. The name is resolved to an index at creation, or at a press if it was set later.
STUNT_REGISTER_COMPONENT(VirtualButton, "VirtualButton")

void VirtualButton::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v("buttonName", buttonName);
}

void VirtualButton::OnCreate() {
  if (!buttonName.empty()) index_ = world().System<VirtualButtons>().Resolve(buttonName);
}

void VirtualButton::OnPointerDown() {
  if (index_ < 0 && !buttonName.empty()) {
    index_ = world().System<VirtualButtons>().Resolve(buttonName);  // named after creation
  }
  if (index_ < 0) {
    Log::Error("VirtualButton ", gameObject().path(), " names no button");
    return;
  }
  pressed_ = true;
  world().System<VirtualButtons>().Report(index_, true, VirtualButtons::kPointer);
}

void VirtualButton::OnPointerUp() {
  // Only a reported press is released, so a pointer up that follows a disable does nothing.
  if (!pressed_) return;
  pressed_ = false;
  world().System<VirtualButtons>().Report(index_, false, VirtualButtons::kPointer);
}

void VirtualButton::OnDisable() {
  // Without this, disabling the element mid-press would leave the button held.
  OnPointerUp();
}

}  // namespace platform
