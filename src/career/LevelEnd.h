// LevelEnd: the end of a level for the level controller (VEX_GameController), which owns one
// and forwards its level-end operations here. Once the level is decided it runs the level-end
// routine — the timer stops; a won level raises its mode's unlock counter and saves; after the
// win or loss delay the right result panel is shown with its analytics event; 2 s later an
// interstitial — and then serves the result panels' buttons: retry, next level, main menu,
// and the one-time new-car popup that gives away the first locked car after four levels won.
//
// A level ends once: a report that arrives after the level end has started (the last task
// done after a loss, a second finish) changes nothing.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Routine.h"

namespace platform {
class GameObject;
}
class VEX_GameController;

class LevelEnd {
 public:
  explicit LevelEnd(VEX_GameController& controller) : c_(controller) {}
  LevelEnd(const LevelEnd&) = delete;
  LevelEnd& operator=(const LevelEnd&) = delete;

  /// The level-end routine has started in this level.
  bool started() const { return started_; }

  /// The level-end routine (VEX_GameController::OnLevelStatus); a second start ends at once.
  platform::Routine Run();

  /// The unlock rule: winning the mode's highest unlocked level unlocks the next one.
  void UpdateLevel();
  /// Fills the rows "ResultRow_<rank>" of the multiplayer panel from the race ranking.
  void UpdateRaceResults();
  /// Counts a won career or mega-ramp level once and decides whether the popup may show.
  void CheckLevelPopup(int level);
  /// The first locked car among the scene's cars: (index, true); (1, false) when none is.
  std::pair<int, bool> IsAnyCarLock() const;

  // Buttons of the result panels and of the popup.
  void RetryLevel();
  void NextLevel();
  void MainMenu();
  /// The next button: back to normal time, the panels and banner away, then the popup if it
  /// is due or else the next level.
  void CheckCarPopupOnNext();
  void SkipPopup();
  void ShowMePopUp();

  /// "01 : 23" for 83.4 s: the minutes and seconds parts, two digits each.
  static std::string RaceTime(float seconds);
  /// "1st", "2nd", "3rd", then "th" for every other place.
  static std::string Place(int rank);

 private:
  /// The won level's panel, by mode; after the win delay.
  void ShowWonPanel(int mode);
  /// The multiplayer panel of a race that is not the last: place, buttons, result rows.
  void ShowRaceResult();
  /// The place of the driven car (0 when it carries no racer statistics).
  int DrivenCarRank() const;
  /// Opens the new-car popup from the button `action` ("retry", "next" or "main").
  void OpenPopup(std::string_view action);
  /// Shows the offered car's picture and name on the popup, and no other car's.
  void ShowPopupCar();
  /// Banner and completion panels away, loading screen on: the scene is about to change.
  void LeaveLevel();
  void LoadPreviousScene();
  void LoadNextScene();

  VEX_GameController& c_;
  bool started_ = false;
};
