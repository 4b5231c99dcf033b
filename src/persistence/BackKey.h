// BackKey: the back key the screens answer to — the platform's own (a phone's back button, a
// gamepad's BACK), which the front end reports each frame, or Escape on a keyboard.
#pragma once

namespace platform {
class World;
}

class BackKey {
 public:
  /// The back key went down this frame.
  static bool Pressed(platform::World& world);
};
