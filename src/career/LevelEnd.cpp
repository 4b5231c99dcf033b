// LevelEnd: the level-end routine, the unlock rule, the result panels, the race results, the
// new-car popup and the buttons that leave the level.
#include "career/LevelEnd.h"

#include <algorithm>
#include <cstdio>

#include "ads/MaxCallerManager.h"
#include "career/LevelAds.h"
#include "career/LevelAnalytics.h"
#include "career/VEX_GameController.h"
#include "game/GameManager.h"
#include "game/ModeNo.h"
#include "game/RaceRankingLink.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/Scenes.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "replay/ReplayRecorder.h"

namespace {

/// Distinct levels won before the new-car popup may show.
constexpr int kLevelsForPopup = 4;
/// From the result panel to the interstitial.
constexpr double kAdDelay = 2;
/// The multiplayer result rows refresh this often (s).
constexpr float kRaceResultsInterval = 0.5f;

/// The direct child `name` of `parent`, or null.
platform::GameObject* Child(platform::GameObject* parent, std::string_view name) {
  // A null parent gives null, so lookups can be chained without a test at each step.
  if (!parent) return nullptr;
  platform::Transform* t = parent->transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// A missing child is logged, but a null parent is passed over silently, so callers may hand in an
// unset panel.
void ShowChild(platform::GameObject* parent, std::string_view name, bool on) {
  if (platform::GameObject* child = Child(parent, name)) {
    child->SetActive(on);
  } else if (parent) {
    platform::Log::Error(parent->name(), " has no child ", name, " !");
  }
}

// Unlike ShowChild this logs nothing: without the child or its Text component the call has no
// effect.
void SetChildText(platform::GameObject* parent, std::string_view name, std::string text) {
  platform::GameObject* child = Child(parent, name);
  platform::Text* label = child ? child->GetComponent<platform::Text>() : nullptr;
  if (label) label->SetText(std::move(text));
}

// An empty event is dropped here, so callers can pass a builder's result straight on for modes
// that have no event.
void Send(const std::optional<LevelAnalytics::Event>& event, platform::World& world) {
  if (event) event->SendTo(world.services().analytics);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The routine.

platform::Routine LevelEnd::Run() {
  // The flag is not cleared again in this class, so one LevelEnd object runs the sequence once.
  if (started_) {
    platform::Log::Warning("The level end of level ", c_.currentLevel,
                           " is already under way; it does not start again");
    co_return;
  }
  // Set before the first co_await: a second report that comes in during the delays below already
  // finds it true.
  started_ = true;
  // The level is decided: its timer and any earlier refresh of the results stop for good, so
  // a won level cannot run out of time afterwards.
  c_.CancelScheduled();
  GameManager& gm = GameManager::Instance();
  gm.PauseTimer();
  Show(c_.SFX_Elements.CountDown, false);
  const int mode = SaveData::LiveModeNo();
  platform::World& world = c_.world();
  // The run is over: the replay recorder keeps it for the result panel and as the ghost.
  ReplayRecorder::RunEnded(gm.GameStatus != "Loose");

  // Only the exact text "Loose" counts as a loss; any other status takes the winning branch.
  if (gm.GameStatus == "Loose") {
    platform::Log::Info("Level end: level ", c_.currentLevel, " lost, reason ", c_.levelEndReason);
    co_await platform::Seconds(c_.GameLooseDelay);
    Show(c_.Game_Elements.LevelFailed, true);
    Send(LevelAnalytics::LevelFailed(mode, gm.CurrentLevel), world);
    // The panel stays alone on screen for this long before the ads call that both branches share.
    co_await platform::Seconds(kAdDelay);
  } else {
    platform::Log::Info("Level end: level ", c_.currentLevel, " won");
    // The progress is saved before any panel shows: leaving during the delay keeps it.
    UpdateLevel();
    c_.PlayEffect(c_.SFX_Elements.LevelCompleteSFX);
    co_await platform::Seconds(c_.GameWinDelay);
    // The panel is chosen after the win delay, but with the mode that was read when the routine
    // began.
    ShowWonPanel(mode);
    co_await platform::Seconds(kAdDelay);
  }
  // Reached after a loss as well as a win, in total one mode-dependent delay plus kAdDelay after
  // the level was decided.
  c_.ShowAds();
}

// First settles which level is the mode's last, then picks the panel from that. Free mode and
// death race do not set LastLevel here, so they are compared with the value it already holds. The
// last-level test comes before the free-mode test and therefore wins when both apply.
void LevelEnd::ShowWonPanel(int mode) {
  if (mode == kCareer) {
    // Runs before the panel is shown, because the panel's buttons read CanShowPopup to decide
    // between the popup and leaving.
    CheckLevelPopup(c_.currentLevel);
    c_.LastLevel = c_.PlayableLevels;
  } else if (mode == kMegaRamp) {
    CheckLevelPopup(c_.currentLevel);
    c_.LastLevel = c_.MegaRampLevels;
  } else if (mode == kMultiplayer) {
    c_.LastLevel = c_.MultiplayerLevels;
  }

  Game_Dialogues& ui = c_.Game_Elements;
  platform::World& world = c_.world();
  const int level = GameManager::Instance().CurrentLevel;
  if (c_.currentLevel == c_.LastLevel) {
    if (mode == kMultiplayer) {
      // The last race: nothing to retry for and nowhere to go next.
      platform::GameObject* panel = ui.MultiplayerComplete.Get();
      Show(ui.MultiplayerComplete, true);
      ShowChild(panel, "RetryBtn", false);
      ShowChild(panel, "NextBtn", false);
    } else {
      LevelAds::Current().ShowLargeBanner();
      Show(ui.FinalComplete, true);
    }
    // The builder has no last-level event for free mode or death race, so Send drops those.
    Send(LevelAnalytics::LastLevelCompleted(mode, level), world);
  } else if (mode == kFreeMode) {
    // Only the texts inside the panel are swapped; the panel and the analytics event stay those of
    // free mode.
    if (VEX_GameController::IsBallMatch()) {
      // The same panel, titled for the match the player has just won.
      platform::GameObject* panel = ui.FreeModePanel.Get();
      ShowChild(panel, "Title", false);
      ShowChild(panel, "Message", false);
      ShowChild(panel, "BallMatchTitle", true);
      ShowChild(panel, "BallMatchMessage", true);
    }
    Show(ui.FreeModePanel, true);
    Send(LevelAnalytics::LevelCompleted(mode, level), world);
  } else {
    // A race shows its own panel with place and result rows, and asks for no banner.
    if (mode == kMultiplayer) {
      ShowRaceResult();
    } else {
      LevelAds::Current().ShowLargeBanner();
      Show(ui.LevelComplete, true);
    }
    Send(LevelAnalytics::LevelCompleted(mode, level), world);
  }
}

// ---------------------------------------------------------------------------------------------
// Progress.

void LevelEnd::UpdateLevel() {
  SaveData* save = SaveData::Instance.get();
  if (!save) {
    platform::Log::Warning("No save record: the next level is not unlocked !");
    return;
  }
  int32_t* counter = nullptr;
  // Each of these modes has its own counter of the highest unlocked level. The pointer lets the
  // comparison and the increment below serve all three.
  switch (save->ModeNo) {
    case kCareer:
      counter = &save->EasyLevel;
      break;
    case kMegaRamp:
      counter = &save->TimeLevel;
      break;
    case kMultiplayer:
      // A race counts as won whatever the place.
      counter = &save->MultiplayerLevel;
      break;
    // Free mode and death race have no counter, so winning there saves nothing from here.
    default:
      return;
  }
  // Only a win on the highest unlocked level moves the counter. With the counter at 5, winning
  // level 5 makes it 6, while winning level 3 again leaves it at 5 and skips the save.
  if (c_.currentLevel != *counter) return;
  ++*counter;
  VEX_SaveLoad::SaveProgress();
}

// ---------------------------------------------------------------------------------------------
// Race results.

void LevelEnd::ShowRaceResult() {
  // The place decides the way on: the winner gets the next button, everyone else gets retry. Rank
  // 3 shows "3rd" with retry on and next off.
  platform::GameObject* panel = c_.Game_Elements.MultiplayerComplete.Get();
  Show(c_.Game_Elements.MultiplayerComplete, true);
  const int rank = DrivenCarRank();
  SetChildText(panel, "Titles", Place(rank));
  ShowChild(panel, "NextBtn", rank == 1);
  ShowChild(panel, "RetryBtn", rank != 1);
  // Started once and then repeated, first at once and then every half second, so racers who finish
  // after the player still get their final place and time. Run cancelled all scheduled calls
  // earlier, so this has to start after that.
  if (!c_.IsScheduled("UpdateRaceResults")) {
    c_.ScheduleRepeating("UpdateRaceResults", 0, kRaceResultsInterval);
  }
}

int LevelEnd::DrivenCarRank() const {
  const int index = GameManager::Instance().CurrentPlayer;
  // The index is checked against both ends before use; the size is cast to int so that a negative
  // index compares correctly.
  platform::GameObject* car = index >= 0 && index < static_cast<int>(c_.Players.size())
                                  ? c_.Players[index].PlayerObject.Get()
                                  : nullptr;
  const RacerLink* racer = car ? car->GetComponent<RacerLink>() : nullptr;
  if (!racer) {
    platform::Log::Error("The driven car ", index, " has no race statistics; it has no place !");
    // Not 1, so ShowRaceResult offers retry rather than next.
    return 0;
  }
  return racer->rank();
}

void LevelEnd::UpdateRaceResults() {
  const RaceRankingLink* ranking = RaceRankingLink::Find(c_.world());
  platform::GameObject* panel = c_.Game_Elements.MultiplayerComplete.Get();
  // The call repeats on a timer, so a missing ranking or panel just skips this round.
  if (!ranking || !panel) return;
  for (const RacerLink* racer : ranking->GetRacerVehicles()) {
    if (!racer) continue;
    const std::string place = std::to_string(racer->rank());
    // The row is found by rank, not by list position, so the ranking may list its racers in any
    // order. A racer whose rank has no row on the panel is left out.
    platform::GameObject* row = Child(panel, "ResultRow_" + place);
    if (!row) continue;
    SetChildText(row, "PositionText", place);
    SetChildText(row, "NameText", racer->racerName());
    SetChildText(row, "TimeText", RaceTime(racer->levelElapsedTime()));
  }
}

std::string LevelEnd::RaceTime(float seconds) {
  // Fractions are cut off, not rounded, and zero or negative times become 0.
  const long whole = seconds > 0 ? static_cast<long>(seconds) : 0;
  char text[16];
  // Minutes wrap at 60 and hours are not shown: 3725 s is 62 whole minutes and 5 s and reads "02 :
  // 05". Two digits on each side fit the buffer easily.
  std::snprintf(text, sizeof text, "%02ld : %02ld", (whole / 60) % 60, whole % 60);
  return text;
}

std::string LevelEnd::Place(int rank) {
  const char* suffix = rank == 1 ? "st" : rank == 2 ? "nd" : rank == 3 ? "rd" : "th";
  return std::to_string(rank) + suffix;
}

// ---------------------------------------------------------------------------------------------
// New-car popup.

void LevelEnd::CheckLevelPopup(int level) {
  // Counts distinct wins across runs of the game through the preference store. Both early returns
  // come before the count is raised, so a level won twice or a popup already used adds nothing.
  platform::PreferenceStore& prefs = c_.world().services().preferences;
  // OpenPopup sets this to 1, which ends the offer for good.
  if (PreferenceKeys::Popupshow.Get(prefs) == 1) {
    c_.CanShowPopup = false;
    return;
  }
  // The key combines mode and level, so career level 2 and mega ramp level 2 count as two wins.
  const PreferenceKeys::Key<int> won = PreferenceKeys::LevelWon(SaveData::LiveModeNo(), level);
  if (won.Get(prefs) == 1) return;  // a level counts once
  platform::Log::Info("LevelCountadded");
  won.Set(prefs, 1);
  const int count = PreferenceKeys::levelcompletecount.Get(prefs) + 1;
  PreferenceKeys::levelcompletecount.Set(prefs, count);
  const auto [index, found] = IsAnyCarLock();
  c_.resultInt = index;
  // The test is "at least", not "exactly": the fourth distinct win raises a stored 3 to 4 and
  // qualifies, and if no car was locked then, the fifth win is tested again.
  c_.CanShowPopup = count >= kLevelsForPopup && PreferenceKeys::Popupshow.Get(prefs) == 0 && found;
}

std::pair<int, bool> LevelEnd::IsAnyCarLock() const {
  if (SaveData::Instance) {
    const SaveData::PlayerList& saved = *SaveData::Instance->Players;
    // The scene and the save may list different numbers of cars. Stopping at the shorter list
    // keeps the index valid in both: with 6 scene cars and 4 saved ones, only 0 to 3 are looked
    // at.
    const size_t count = std::min(c_.Players.size(), saved.size());
    for (size_t i = 0; i < count; ++i) {
      if (saved[i].Lock) return {static_cast<int>(i), true};
    }
  }
  // CheckLevelPopup stores this index too, but the false keeps the popup from being offered.
  return {1, false};
}

void LevelEnd::OpenPopup(std::string_view action) {
  // Marked as used on opening, not on closing, so the offer does not come back whichever way the
  // player leaves it.
  PreferenceKeys::Popupshow.Set(c_.world().services().preferences, 1);
  // Cleared so that the next press of a result button goes through instead of opening the popup
  // again.
  c_.CanShowPopup = false;
  SaveData* save = SaveData::Instance.get();
  if (save && c_.resultInt >= 0 && c_.resultInt < static_cast<int>(save->Players->size())) {
    (*save->Players)[c_.resultInt].Lock = false;
    // Saved at once rather than with the next save of another screen: the gift must not be
    // lost if the game is closed on the popup.
    VEX_SaveLoad::SaveProgress();
  } else {
    platform::Log::Error("New car popup: car ", c_.resultInt, " is not in the saved car list !");
  }
  // The popup interrupts a button press; SkipPopup reads this text to finish what that button was
  // meant to do.
  c_.buttonText = std::string(action);
  LevelAds::Current().HideLargeBanner();
  // The pictures are switched before the popup itself is shown, so it appears with the right car.
  ShowPopupCar();
  Show(c_.NewCarPopup, true);
}

void LevelEnd::ShowPopupCar() {
  // The popup holds a picture and name for every car of the scene under "Cars", in car order.
  platform::GameObject* cars = Child(c_.NewCarPopup.Get(), "Cars");
  if (!cars) {
    platform::Log::Error("New car popup: it has no Cars to show car ", c_.resultInt, " with !");
    return;
  }
  platform::Transform& t = cars->transform();
  const int count = static_cast<int>(t.childCount());
  // Only logged: the loop below still runs and, with no index matching, switches every picture
  // off.
  if (c_.resultInt < 0 || c_.resultInt >= count) {
    platform::Log::Error("New car popup: no picture of car ", c_.resultInt, " !");
  }
  for (int i = 0; i < count; ++i) t.GetChild(i)->gameObject().SetActive(i == c_.resultInt);
}

// Finishes the action kept by OpenPopup. The next case calls NextLevel directly because that puts
// up the loading screen itself; the other two need LeaveLevel first. Any other text just closes
// the popup.
void LevelEnd::SkipPopup() {
  Show(c_.NewCarPopup, false);
  if (c_.buttonText == "next") {
    NextLevel();
  } else if (c_.buttonText == "retry") {
    LeaveLevel();
    c_.world().ReloadActiveScene();
  } else if (c_.buttonText == "main") {
    LeaveLevel();
    LoadPreviousScene();
  }
}

void LevelEnd::ShowMePopUp() {
  Show(c_.NewCarPopup, false);
  c_.CanShowPopup = false;
  Show(c_.Game_Elements.LoadingScreen, true);
  // The offered car is passed to the selection scene through this manager, so both fields are set
  // before the load begins.
  if (MaxCallerManager* caller = MaxCallerManager::instance.Get()) {
    caller->selectedcarnumber = c_.resultInt;
    caller->selectedcar = true;
  } else {
    platform::Log::Warning("Ads Instance Not Found ! Car selection opens on its own car");
  }
  // Loads in the background, with the loading screen switched on above to cover the wait.
  c_.world().LoadSceneAsync(SceneNames::PlayerSelection);
}

// ---------------------------------------------------------------------------------------------
// Result-panel buttons.

void LevelEnd::RetryLevel() {
  // With an offer pending, the press opens the popup and nothing is reloaded yet; SkipPopup does
  // the reload later.
  if (c_.CanShowPopup) {
    OpenPopup("retry");
    return;
  }
  LeaveLevel();
  c_.world().ReloadActiveScene();
}

void LevelEnd::MainMenu() {
  if (c_.CanShowPopup) {
    OpenPopup("main");
    return;
  }
  LeaveLevel();
  LoadPreviousScene();
}

void LevelEnd::CheckCarPopupOnNext() {
  // Comes first, so the popup or the next scene runs at normal game speed.
  c_.world().time().SetTimeScale(1);
  LevelAds::Current().HideLargeBanner();
  Show(c_.Game_Elements.LevelComplete, false);
  Show(c_.Game_Elements.MultiplayerComplete, false);
  if (c_.CanShowPopup) {
    OpenPopup("next");
  } else {
    NextLevel();
  }
}

// Both the next button and SkipPopup lead here.
void LevelEnd::NextLevel() {
  const int mode = SaveData::LiveModeNo();
  // Free mode and death race share the career limit.
  const int last = mode == kMegaRamp      ? c_.MegaRampLevels
                   : mode == kMultiplayer ? c_.MultiplayerLevels
                                          : c_.PlayableLevels;
  // On the last level the call does nothing: the panels stay and no scene is loaded.
  if (c_.currentLevel >= last) return;
  GameManager& gm = GameManager::Instance();
  gm.onFreeMode = mode == kFreeMode;
  // Raised before the scene is loaded, because the level number that the new scene reads at its
  // start is this one.
  ++gm.CurrentLevel;
  Show(c_.Game_Elements.LevelComplete, false);
  Show(c_.Game_Elements.FinalComplete, false);
  if (mode != kMultiplayer) LevelAds::Current().HideLargeBanner();
  Show(c_.Game_Elements.LoadingScreen, true);
  LoadNextScene();
}

// Only prepares the screen; the caller has to load a scene straight after, or the player stays on
// the loading screen.
void LevelEnd::LeaveLevel() {
  // Left from the pause menu: the next scene starts with game time and sound running.
  if (c_.paused()) c_.ResumeGame();
  LevelAds::Current().HideLargeBanner();
  Show(c_.Game_Elements.LevelComplete, false);
  Show(c_.Game_Elements.FinalComplete, false);
  Show(c_.Game_Elements.LoadingScreen, true);
}

void LevelEnd::LoadPreviousScene() {
  c_.world().LoadScene(SceneName(c_.PreviousScene));
}

void LevelEnd::LoadNextScene() {
  c_.world().LoadScene(SceneName(c_.NextScene));
}
