// AutopilotDriver: finding the autopilot and the player's car.
#include "AutopilotDriver.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"

namespace app {
namespace {

/// Looks, at half-second intervals, over the first three seconds of a scene for its tutorial
/// and the rival's card.
constexpr int kSceneSearches = 7;

}  // namespace

// Course autopilots come first, and a lane autopilot is used only when no course one is found.
// pilot_ is set only after the autopilot has accepted the car, so a failed call leaves the stored
// references as they were.
bool AutopilotDriver::Engage(platform::World& world, std::string& error) {
  platform::Autopilot* pilot = world.FindFirst<platform::Autopilot>();
  if (!pilot) {
    if (platform::LaneAutopilot* lanes = world.FindFirst<platform::LaneAutopilot>()) {
      return EngageLanes(world, *lanes, error);
    }
    error = "no active autopilot in the scene (courses carry one on their Route)";
    return false;
  }
  platform::CarController* car = nullptr;
  // A tagged object without a CarController is passed over. If none has one, the last lookup
  // leaves car null and the check below reports it.
  for (platform::GameObject* go : world.FindAllWithTag("Player")) {
    if ((car = go->GetComponent<platform::CarController>())) break;
  }
  if (!car) {
    error = "no active car tagged Player";
    return false;
  }
  if (!pilot->Engage(car)) {
    error = "the autopilot could not take the car (see the log)";
    return false;
  }
  pilot_ = pilot;
  return true;
}

bool AutopilotDriver::EngageLanes(platform::World& world, platform::LaneAutopilot& pilot,
                                  std::string& error) {
  platform::GameObject* car = world.FindWithTag("Player");
  if (!car) {
    error = "no active car tagged Player";
    return false;
  }
  if (!pilot.Engage(car)) {
    error = "the lane autopilot could not take the car (see the log)";
    return false;
  }
  lanePilot_ = &pilot;
  return true;
}

// The references are dropped even when a pilot has already let go by itself, so driving() and
// finished() are both false afterwards.
void AutopilotDriver::Disengage() {
  if (pilot_ && pilot_->engaged()) pilot_->Disengage();
  pilot_ = nullptr;
  if (lanePilot_ && lanePilot_->engaged()) lanePilot_->Disengage();
  lanePilot_ = nullptr;
}

void AutopilotDriver::KeepDriving(platform::World& world) {
  // Searching the scene is not for every frame: twice a second is soon enough for a new level.
  if (++frames_ % 30 != 1) return;
  // The scene count is compared rather than a name, so loading the same level again also starts
  // the searches afresh.
  if (world.scenesActivated() != scene_) {
    scene_ = world.scenesActivated();
    sceneSearches_ = 0;
    tutorial_ = nullptr;
    card_ = nullptr;
  }
  if (sceneSearches_ < kSceneSearches) ++sceneSearches_;
  // Both steps run before the early returns below, so messages and the card are answered even
  // while a pilot is driving.
  AnswerTutorial(world);
  StartRace(world);
  if (pilot_ && (pilot_->engaged() || pilot_->finished())) return;
  if (lanePilot_ && lanePilot_->engaged()) return;
  // Failing is normal while a scene has no car or pilot yet; the next pass, 30 calls later, tries
  // again.
  std::string ignored;
  Engage(world, ignored);
}

void AutopilotDriver::AnswerTutorial(platform::World& world) {
  if (!tutorial_ && sceneSearches_ < kSceneSearches) tutorial_ = world.FindFirst<GameTutorial>();
  if (!tutorial_ || !tutorial_->nextMsg) return;
  // x runs one ahead of the message on screen: x = 1 means Instruction[0], and x = 0 gives -1,
  // which the range check turns away.
  const int shown = tutorial_->x - 1;
  if (shown < 0 || shown >= static_cast<int>(tutorial_->Instruction.size())) return;
  platform::GameObject* message = tutorial_->Instruction[size_t(shown)].Get();
  if (!message || !message->activeInHierarchy()) return;
  if (auto* button = message->GetComponentInChildren<platform::Button>()) button->Click();
}

void AutopilotDriver::StartRace(platform::World& world) {
  if (!card_ && sceneSearches_ < kSceneSearches) card_ = world.FindFirst<OpponentSelection>();
  if (!card_ || !card_->gameObject().activeInHierarchy()) return;
  if (auto* button = card_->gameObject().GetComponentInChildren<platform::Button>()) {
    button->Click();
  }
}

}  // namespace app
