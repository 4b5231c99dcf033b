// AutopilotDriver: lets the course's autopilot drive the player's car — the first active
// autopilot of the scene takes over the active car tagged "Player"; in a lane scene without a
// course autopilot, the scene's lane autopilot takes the car's lane changes. Used by `--autopilot`
// and by the scenario command `autopilot on|off`. Not part of the game's rules. A driver that keeps
// it on also presses what the player would press to get going: each message's button of the
// level's tutorial as it comes up, and the race button of the rival's card. Scenarios press
// them themselves.
#pragma once

#include <cstdint>
#include <string>

#include "career/GameTutorial.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/LaneAutopilot.h"
#include "race/OpponentSelection.h"

namespace platform {
class World;
}

namespace app {

class AutopilotDriver {
 public:
  /// Engages the scene's autopilot on the player's car; false with the reason in `error`.
  bool Engage(platform::World& world, std::string& error);
  void Disengage();
  /// For a driver that keeps it on: engages again when a new level or car needs it, answers the
  /// tutorial and starts the race. Looks for the autopilot twice a second while it is not
  /// driving; the tutorial and the rival's card are looked for in the first seconds of each
  /// scene (a level builds them as it starts) and then left alone until the next scene.
  void KeepDriving(platform::World& world);
  bool driving() const {
    return (pilot_ && pilot_->engaged()) || (lanePilot_ && lanePilot_->engaged());
  }
  bool finished() const { return pilot_ && pilot_->finished(); }

 private:
  bool EngageLanes(platform::World& world, platform::LaneAutopilot& pilot, std::string& error);
  void AnswerTutorial(platform::World& world);
  void StartRace(platform::World& world);

  platform::Ref<platform::Autopilot> pilot_;
  platform::Ref<platform::LaneAutopilot> lanePilot_;
  platform::Ref<GameTutorial> tutorial_;
  platform::Ref<OpponentSelection> card_;
  int frames_ = 0;
  uint32_t scene_ = 0;     // the world's scene count when the searches below began
  int sceneSearches_ = 0;  // looks for the tutorial and the card in this scene so far
};

}  // namespace app
