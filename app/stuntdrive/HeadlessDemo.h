// HeadlessDemo: what the game does with no display. A stand-in for a new player goes from the
// launch through the menus into career level 1 (it answers the consent dialog as `--consent`
// says, closes the news, presses play, picks the first car and the first level) and lets the
// course's autopilot drive; it prints what happens as it goes — each scene, the level's
// objectives, the coins collected, and the result, with the log's warnings and errors (its
// other lines stay out of the way). Not part of the game's rules.
#pragma once

#include <memory>
#include <string>

#include "AutopilotDriver.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class World;
}  // namespace platform
class LevelManager;
class VEX_GameController;

namespace app {

class HeadlessDemo {
 public:
  /// `consent` is yes, no or ask (ask leaves the dialog unanswered). Takes the log's console.
  explicit HeadlessDemo(std::string consent);
  ~HeadlessDemo();
  HeadlessDemo(const HeadlessDemo&) = delete;
  HeadlessDemo& operator=(const HeadlessDemo&) = delete;

  /// Called after every frame: acts on the screen in front of it and reports what changed.
  void Step(platform::World& world);
  /// The level's result has been shown and paid.
  bool finished() const { return finished_; }

 private:
  void OnScene(platform::World& world);
  void Act(platform::World& world);
  void AnswerConsent(platform::World& world);
  /// Presses the button at `path` as a finger would, when it is on top there and takes
  /// presses; true when it did.
  bool Press(platform::World& world, const char* path);
  void ReportLevel(platform::World& world);

  class Problems;
  /// One line of the report, printed at once.
  void Say(const platform::World& world, const std::string& line) const;

  std::shared_ptr<Problems> problems_;
  std::string consent_;
  std::string scene_;
  AutopilotDriver autopilot_;
  platform::Ref<VEX_GameController> level_;
  platform::Ref<LevelManager> manager_;
  std::string objective_;
  int coins_ = -1;
  /// Game time of the last coin report; coins are told at most every kCoinReport seconds.
  double coinsToldAt_ = -1;
  /// Game time the result was shown at (negative before); the balance is told once the
  /// result's counter has paid.
  double resultAt_ = -1;
  bool consentAnswered_ = false;
  bool finished_ = false;
  /// A press under way: down this frame, released at the next.
  bool pressing_ = false;
  platform::Vector2 pressedAt_{0, 0};
  /// Frames to let a press take effect before the next one.
  int settle_ = 0;
};

}  // namespace app
