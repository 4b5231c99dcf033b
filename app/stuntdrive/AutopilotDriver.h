// AutopilotDriver: lets the course's autopilot drive the player's car — the first active
// autopilot of the scene takes over the active car tagged "Player". Used by `--autopilot` and
// by the scenario command `autopilot on|off`. Not part of the game's rules.
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/vehicle/Autopilot.h"

namespace platform {
class World;
}

namespace app {

class AutopilotDriver {
 public:
  /// Engages the scene's autopilot on the player's car; false with the reason in `error`.
  bool Engage(platform::World& world, std::string& error);
  void Disengage();
  /// For a driver that keeps it on: engages again when a new level or car needs it. Looks the
  /// scene over only while nothing is driving.
  void KeepDriving(platform::World& world);
  bool driving() const { return pilot_ && pilot_->engaged(); }
  bool finished() const { return pilot_ && pilot_->finished(); }

 private:
  platform::Ref<platform::Autopilot> pilot_;
  int idleFrames_ = 0;
};

}  // namespace app
