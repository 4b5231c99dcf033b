// Input snapshot. A key pressed and released between two frames still reads as pressed in the
// first frame and released in the same frame, so no tap is lost.
#include "platform/core/Input.h"

namespace platform {

void Input::ReportKey(Key k, bool down) {
  size_t i = Index(k);
  if (down && !raw_[i]) rawPressed_[i] = true;
  if (!down && raw_[i]) rawReleased_[i] = true;
  raw_[i] = down;
}

void Input::ReportPointer(Vector2 position, bool down) {
  pointer_ = position;
  if (down && !rawPointer_) rawPointerPressed_ = true;
  if (!down && rawPointer_) rawPointerReleased_ = true;
  rawPointer_ = down;
}

void Input::Snapshot() {
  for (size_t i = 0; i < kKeys; ++i) {
    pressed_[i] = rawPressed_[i];
    released_[i] = rawReleased_[i];
    held_[i] = raw_[i] || rawPressed_[i];
    rawPressed_[i] = rawReleased_[i] = false;
  }
  pointerPressed_ = rawPointerPressed_;
  pointerReleased_ = rawPointerReleased_;
  pointerHeld_ = rawPointer_ || rawPointerPressed_;
  rawPointerPressed_ = rawPointerReleased_ = false;
}

}  // namespace platform
