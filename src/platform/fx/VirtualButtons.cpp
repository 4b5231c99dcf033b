// VirtualButtons: sources, edges and the per-frame snapshot.
#include "platform/fx/VirtualButtons.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace platform {

// Keeps named buttons in a vector whose positions are their indices; none is removed, so an index
// stays valid. Report updates a button's source bits and latches press and release edges. OnInput
// adds the key reports, then publishes the edges as the state that queries read and clears them.
VirtualButtons::VirtualButtons(World& world) : world_(world) {
  BindKey(Resolve("LEFT"), Key::Left);
  BindKey(Resolve("RIGHT"), Key::Right);
}

int VirtualButtons::Find(std::string_view name) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int VirtualButtons::Resolve(std::string_view name) {
  const int found = Find(name);
  if (found >= 0) return found;
  buttons_.push_back({std::string(name)});
  return static_cast<int>(buttons_.size()) - 1;
}

const std::string& VirtualButtons::NameOf(int index) const {
  static const std::string none;
  // The result is a reference, so the empty fallback must outlive the call.
  return Valid(index) ? buttons_[size_t(index)].name : none;
}

void VirtualButtons::BindKey(int index, Key key) {
  if (Valid(index)) keys_.push_back({index, key});
}

void VirtualButtons::Report(int index, bool down, Source source) {
  if (!Valid(index)) {
    Log::Warning("No virtual button ", index);
    return;
  }
  Button& b = buttons_[size_t(index)];
  const bool was = b.sources != 0;
  // Each source owns one bit: pointer and key together give 3, and letting go of the pointer
  // leaves 2, so no release edge arises.
  b.sources = down ? uint8_t(b.sources | source) : uint8_t(b.sources & ~source);
  const bool now = b.sources != 0;
  if (now && !was) b.rawPressed = true;
  if (!now && was) b.rawReleased = true;
}

void VirtualButtons::OnInput() {
  // The pointer's presses of this frame reach the buttons first, whatever the system order.
  world_.System<UiSystem>().ProcessPointer();
  const Input& in = world_.input();
  for (const KeyBinding& k : keys_) {
    if (in.GetKeyDown(k.key)) Report(k.button, true, kKey);
    if (in.GetKeyUp(k.key)) Report(k.button, false, kKey);
  }
  for (Button& b : buttons_) {
    b.down = b.rawPressed;
    b.up = b.rawReleased;
    // The latched press keeps a tap visible even if it was released before this step.
    b.held = b.sources != 0 || b.rawPressed;
    b.rawPressed = b.rawReleased = false;
  }
}

}  // namespace platform
