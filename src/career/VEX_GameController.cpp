// VEX_GameController: level start, cars and controls, objectives, the level timer, the check
// after each report, reward bands and failure reasons, pause and music; the level end itself
// is LevelEnd's.
#include "career/VEX_GameController.h"

#include <algorithm>
#include <cstdio>

#include "career/LevelAds.h"
#include "career/LevelAnalytics.h"
#include "game/GameManager.h"
#include "game/ModeNo.h"
#include "persistence/GameStartup.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/services/Services.h"

// Runs a level scene from its first frame until its result is decided. OnStart fixes the level and
// the car, then hides, places and activates objects in that order, because later steps build on
// earlier ones. CurrentLevelData is the shared lookup behind timer, objectives and rewards, so a
// ball match is redirected to its arena record in one place. Progress returns through
// OnLevelCheck, which reads the task count and status from GameManager and either shows the next
// objective or starts the level-end routine. From then on levelEnd_ carries the flow, and the
// button methods here hand over to it.
STUNT_REGISTER_COMPONENT(VEX_GameController, "VEX_GameController")

namespace {

// Compared with GameManager's GameStatus in the timer and in the level check, so the spelling must
// match exactly or a loss goes unnoticed there.
constexpr std::string_view kLoose = "Loose";
/// The count-down sound and the red timer cover the last seconds of a timed level.
constexpr float kCountDownSeconds = 15;
constexpr float kEffectsVolume = 0.6f;
constexpr platform::Color kTimerRed{1, 0, 0, 1};

}  // namespace

// The names are plain strings, not derived from the methods. OnStart passes the same "GameTimer"
// text to ScheduleRepeating, so a rename has to be carried to both places.
void VEX_GameController::Describe(platform::TypeBuilder<VEX_GameController>& t) {
  t.Method("InitializeGame", &VEX_GameController::InitializeGame)
      .Method("InitializeLevel", &VEX_GameController::InitializeLevel)
      .Method("SpawnPlayers", &VEX_GameController::SpawnPlayers)
      .Method("ActivateLevel", &VEX_GameController::ActivateLevel)
      .Method("SwitchControls", &VEX_GameController::SwitchControls)
      .Method("ActivatePlayer", &VEX_GameController::ActivatePlayer)
      .Method("ActivateFinishPoint", &VEX_GameController::ActivateFinishPoint)
      .Method("ShowInstruction", &VEX_GameController::ShowInstruction)
      .Method("GameTimer", &VEX_GameController::GameTimer)
      .Method("OnLevelCheck", &VEX_GameController::OnLevelCheck)
      .Method("OnLevelStatus", &VEX_GameController::OnLevelStatus)
      .Method("UpdateLevel", &VEX_GameController::UpdateLevel)
      .Method("UpdateRaceResults", &VEX_GameController::UpdateRaceResults)
      .Method("CheckLevelPopup", &VEX_GameController::CheckLevelPopup)
      .Method("RetryLevel", &VEX_GameController::RetryLevel)
      .Method("NextLevel", &VEX_GameController::NextLevel)
      .Method("MainMenu", &VEX_GameController::MainMenu)
      .Method("CheckCarPopupOnNext", &VEX_GameController::CheckCarPopupOnNext)
      .Method("SkipPopup", &VEX_GameController::SkipPopup)
      .Method("ShowMePopUp", &VEX_GameController::ShowMePopUp)
      .Method("GiveRewards", &VEX_GameController::GiveRewards)
      .Method("CalculateRewardAmount", &VEX_GameController::CalculateRewardAmount)
      .Method("SetGameOverReason", &VEX_GameController::SetGameOverReason)
      .Method("DisableAudio", &VEX_GameController::DisableAudio)
      .Method("PauseGame", &VEX_GameController::PauseGame)
      .Method("ResumeGame", &VEX_GameController::ResumeGame)
      .Method("ChangeBg", &VEX_GameController::ChangeBg)
      .Method("isshowing", &VEX_GameController::isshowing)
      .Method("ShowAds", &VEX_GameController::ShowAds)
      .Shows("Game_Elements.LevelComplete")
      .Shows("Game_Elements.FreeModePanel")
      .Shows("Game_Elements.FinalComplete")
      .Shows("Game_Elements.LevelFailed")
      .Shows("Game_Elements.PauseMenu")
      .Shows("Game_Elements.MultiplayerComplete", false)
      .Shows("NewCarPopup");
}

// Plain entries are the scene settings and Runtime entries the run state, matching the two groups
// in the header. StartLevel is listed as a setting, yet OnStart overwrites it with the chosen
// level. The pause flag and the logged-once flag are not visited.
void VEX_GameController::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("PreviousScene", PreviousScene);
  v("NextScene", NextScene);
  v("Players", Players);
  v("Game_Elements", Game_Elements);
  v("SFX_Elements", SFX_Elements);
  v("PlayableLevels", PlayableLevels);
  v("MegaRampLevels", MegaRampLevels);
  v("MultiplayerLevels", MultiplayerLevels);
  v("Levels", Levels);
  v("BallMatchLevel", BallMatchLevel);
  v("ReasonBased", ReasonBased);
  v("States", States);
  v("GamePlayBG", GamePlayBG);
  v("BGClip", BGClip);
  v("GameWinDelay", GameWinDelay);
  v("GameLooseDelay", GameLooseDelay);
  v("NewCarPopup", NewCarPopup);
  v("StartLevel", StartLevel);
  v.Runtime("currentLevel", currentLevel);
  v.Runtime("currentPlayer", currentPlayer);
  v.Runtime("FinishCount", FinishCount);
  v.Runtime("ObjectivesLeft", ObjectivesLeft);
  v.Runtime("LevelTime", LevelTime);
  v.Runtime("minutes", minutes);
  v.Runtime("seconds", seconds);
  v.Runtime("time", time);
  v.Runtime("isTimerEnabled", isTimerEnabled);
  v.Runtime("TimerPaused", TimerPaused);
  v.Runtime("PlayerMain", PlayerMain);
  v.Runtime("AudioSource_Parent", AudioSource_Parent);
  v.Runtime("FX_AudioSource", FX_AudioSource);
  v.Runtime("CanShowPopup", CanShowPopup);
  v.Runtime("resultInt", resultInt);
  v.Runtime("buttonText", buttonText);
  v.Runtime("LastLevel", LastLevel);
  v.Runtime("_ClipNbr", _ClipNbr);
  v.Runtime("levelEndReason", levelEndReason);
  v.Runtime("rewardAmount", rewardAmount);
}

// ---------------------------------------------------------------------------------------------
// Level start.

void VEX_GameController::OnStart() {
  GameManager& gm = GameManager::Instance();
  // A "Loose" left in GameStatus would stop GameTimer at its first check and send the first report
  // down the loss path.
  gm.GameStatus.clear();
  // PauseGame leaves the time scale at 0 and the listener paused. Resetting both lets a level
  // entered in that state run normally.
  world().time().SetTimeScale(1);
  platform::AudioListener::SetPause(false);
  gm.fail = false;
  gm.Drag = false;

  // Must be set before SetUpTimer, since CurrentLevelData picks the record by this number.
  currentLevel = gm.CurrentLevel;
  // Free mode takes precedence over a ball match: IsBallMatch is false while onFreeMode is set.
  if (gm.onFreeMode) {
    currentPlayer = world().services().random.Range(0, kFreeModeCars);
  } else {
    currentPlayer = IsBallMatch() ? kBallMatchCar : gm.CurrentPlayer;
  }
  StartLevel = gm.CurrentLevel;

  // Comes before InitializeGame, so a scene started without a live save record is still untimed at
  // this point.
  SetUpTimer();
  InitializeGame();
  InitializeAudio(FX_AudioSource, "FX_AudioSource");

  const int mode = SaveData::LiveModeNo();
  // Death race skips the whole set-up, so no car is placed here, no course is destroyed, and
  // LevelTime and ObjectivesLeft are not filled in. OnLevelCheck has a matching branch of its own.
  if (mode != kDeathRace) {
    // The order matters: InitializeLevel hides every car, and SpawnPlayers then shows the chosen
    // one. Swapped, the driven car would end up hidden with its controls off.
    InitializeLevel();
    SpawnPlayers();
    ActivateLevel();
    const Level_Data* level = CurrentLevelData();
    // FinishCount is still 0 here, so this shows the first objective and leaves the count at 1.
    if (level && !level->Objectives.empty()) ActivateFinishPoint();
  }
  // Scheduled after ActivateLevel, which fills LevelTime. Ticks that come before GameManager's
  // TimeStart is set take nothing off the clock.
  if (isTimerEnabled) ScheduleRepeating("GameTimer", 0, 1);
  // LevelStarted may yield no event, and then nothing is sent.
  if (auto event = LevelAnalytics::LevelStarted(mode, gm.CurrentLevel)) {
    event->SendTo(world().services().analytics);
  }
}

void VEX_GameController::SetUpTimer() {
  // Which levels are timed: a mega-ramp level whose record has `isTimeBased` set counts down
  // its Minutes and Seconds and is lost when they run out. Every other level, in every mode,
  // has no timer and its Timer panel is hidden. While no save record is live yet (a level
  // scene started directly, before the start-up pattern) the level is untimed and the panel
  // stays as the scene has it.
  if (!SaveData::Instance) return;
  // Other modes get a null record without a lookup, so the next line turns their timer off.
  const Level_Data* level = SaveData::Instance->ModeNo == kMegaRamp ? CurrentLevelData() : nullptr;
  isTimerEnabled = level && level->isTimeBased;
  Show(Game_Elements.Timer, isTimerEnabled);
}

void VEX_GameController::InitializeGame() {
  GameStartup::InitializeGame();
}

void VEX_GameController::InitializeAudio(platform::Ref<platform::GameObject>& obj,
                                         const std::string& name) {
  platform::GameObject* parent = world().Find("SFXController");
  AudioSource_Parent = parent;
  if (!parent) {
    platform::Log::Error("No SFXController object in the scene; level sounds are off !");
    // With obj null, PlayEffect finds no source and returns quietly, so the level stays playable
    // without effects.
    obj = nullptr;
    return;
  }
  platform::GameObject* created = world().CreateObject(name, &parent->transform());
  created->transform().SetPositionAndRotation(parent->transform().position(),
                                              parent->transform().rotation());
  auto* source = created->AddComponent<platform::AudioSource>();
  source->priority = 128;
  source->playOnStart = false;
  // The object is found again by name, so `name` has to be unique in the scene for obj to receive
  // the one just made.
  obj = world().Find(name);
}

void VEX_GameController::InitializeLevel() {
  world().time().SetTimeScale(1);
  LevelAds::Current().HideLargeBanner();
  Show(Game_Elements.LevelComplete, false);
  Show(Game_Elements.FinalComplete, false);
  Show(Game_Elements.LevelFailed, false);
  Show(Game_Elements.LoadingScreen, false);
  Show(Game_Elements.PauseMenu, false);

  if (Players.empty()) platform::Log::Error("No Players have been assigned in the inspector !");
  // Every car goes off, including the chosen one; SwitchPlayer later turns that one back on.
  for (Player_Attributes& car : Players) {
    Show(car.PlayerObject, false);
    SetControls(car, false);
  }

  Level_Data* level = CurrentLevelData();
  if (!level) return;
  const int levelNumber = GameManager::Instance().CurrentLevel;
  for (size_t j = 0; j < level->Objectives.size(); ++j) {
    const Objectives_Info& objective = level->Objectives[j];
    // All finish points start hidden so that ActivateFinishPoint can reveal them one at a time.
    Show(objective.FinishPoint, false);
    if (objective.Instruction.empty()) {
      platform::Log::Warning("Please write insctruction for Level->", levelNumber, " Objective->",
                             j + 1, " in the inspector !");
    }
  }
  // An item or spawn point left unassigned is logged by SetPlayerPosition and skipped; the
  // remaining items are still placed.
  for (ItemSpawner& item : level->Items) SetPlayerPosition(item.Item.Get(), item.SpawnPoint.Get());
  // Only reports the gap at level start. GiveRewards tests for it again at the win.
  if (level->GiveReward && level->RewardLevels.empty()) {
    platform::Log::Error("No Rewards have been defined in the inspector !");
  }
}

void VEX_GameController::SpawnPlayers() {
  const int count = static_cast<int>(Players.size());
  // Valid indices run from 0 to count - 1, so the ball match car, 29, needs at least 30 entries in
  // Players.
  if (count == 0 || currentPlayer >= count) {
    platform::Log::Error("Player->", currentPlayer, " has not been assigned in the inspector !");
    return;
  }
  if (currentPlayer < 0) {
    platform::Log::Error(currentPlayer, " Index not found");
    return;
  }
  // Without a level record the car keeps the pose the scene gave it and is still made the driven
  // one.
  if (Level_Data* level = CurrentLevelData()) {
    SetPlayerPosition(Players[currentPlayer].PlayerObject.Get(),
                      level->PrimaryPlayer.SpawnPoint.Get());
  }
  SwitchPlayer(currentPlayer, true);
}

void VEX_GameController::ActivateLevel() {
  // A ball match plays its arena instead of the chosen level's course.
  const bool arena = IsBallMatch() && BallMatchLevel.LevelObject;
  for (size_t i = 0; i < Levels.size(); ++i) {
    platform::GameObject* root = Levels[i].LevelObject.Get();
    if (!root) continue;
    // Level n is element n - 1: with currentLevel 5 the course at index 4 is kept. In an arena
    // match no index qualifies, so all these courses are destroyed.
    if (!arena && static_cast<int>(i) + 1 == currentLevel) {
      root->SetActive(true);
    } else {
      world().Destroy(root);
    }
  }
  if (platform::GameObject* root = BallMatchLevel.LevelObject.Get()) {
    if (arena) {
      root->SetActive(true);
    } else {
      world().Destroy(root);
    }
  }
  GameManager& gm = GameManager::Instance();
  const Level_Data* level = CurrentLevelData();
  const int objectives = level ? static_cast<int>(level->Objectives.size()) : 0;
  // GameManager's copy is the one OnLevelCheck decides by; ObjectivesLeft is refreshed from it at
  // each check. A missing record counts as no objectives.
  gm.Objectives = objectives;
  ObjectivesLeft = objectives;
  // 2 minutes and 30 seconds give 150. The sum is a whole number, which GameTimer's test for
  // exactly 0 relies on.
  LevelTime = level ? static_cast<float>(level->Minutes * 60 + level->Seconds) : 0;
}

void VEX_GameController::SetPlayerPosition(platform::GameObject* player,
                                           platform::GameObject* position) {
  // Serves cars and level items alike, so either pointer may come from an unassigned scene
  // reference. Nothing is moved in that case.
  if (!player || !position) {
    platform::Log::Error("SetPlayerPosition: the object or its spawn point is not assigned !");
    return;
  }
  player->transform().SetPositionAndRotation(position->transform().position(),
                                             position->transform().rotation());
}

bool VEX_GameController::IsBallMatch() {
  const GameManager& gm = GameManager::Instance();
  return gm.SessionStatus == kBallMatchSession && !gm.onFreeMode;
}

Level_Data* VEX_GameController::CurrentLevelData() {
  // The same condition as `arena` in ActivateLevel, so the record used and the course shown agree.
  if (IsBallMatch() && BallMatchLevel.LevelObject) return &BallMatchLevel;
  // Level numbers start at 1, so 0 yields null like a number past the end. Callers must test the
  // result.
  if (currentLevel >= 1 && currentLevel <= static_cast<int>(Levels.size())) {
    return &Levels[currentLevel - 1];
  }
  // This lookup runs on many paths, so the flag keeps one missing level from filling the log with
  // the same error.
  if (!levelMissingLogged_) {
    platform::Log::Error("Level->", currentLevel, " has not been assigned in the inspector !");
    levelMissingLogged_ = true;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Cars and controls.

void VEX_GameController::SwitchPlayer(int PlayerIndex, bool isActive) {
  if (PlayerIndex < 0 || PlayerIndex > static_cast<int>(Players.size()) - 1) {
    platform::Log::Error("Player at index-> ", PlayerIndex, " does not exist !");
    return;
  }
  // The old car has to be hidden before ActivatePlayer overwrites PlayerMain. Choosing the same
  // car again hides it and then shows it. With isActive false the previous car stays visible,
  // though SwitchControls still turns its controls off.
  if (PlayerMain && isActive) PlayerMain->SetActive(false);
  currentPlayer = PlayerIndex;
  SwitchControls();
  ActivatePlayer(currentPlayer);
}

void VEX_GameController::SwitchControls() {
  for (size_t i = 0; i < Players.size(); ++i) {
    Player_Attributes& car = Players[i];
    const bool current = static_cast<int>(i) == currentPlayer;
    // The objects of the other cars are left as they are; only their controls are switched off.
    if (current) Show(car.PlayerObject, true);
    SetControls(car, current);
  }
}

void VEX_GameController::SetControls(Player_Attributes& car, bool on) {
  // isCanvasGroup wins when both flags are set. Alpha alone would only make the group invisible,
  // so interaction and raycast blocking are switched with it to keep hidden buttons from taking
  // touches.
  if (car.isCanvasGroup) {
    if (platform::CanvasGroup* group = car._PlayerControlsGroup.Get()) {
      group->alpha = on ? 1.0f : 0.0f;
      group->interactable = on;
      group->blocksRaycasts = on;
    }
  } else if (car.isGameObject) {
    Show(car._PlayerControlsObject, on);
  }
}

void VEX_GameController::ActivatePlayer(int PlayerIndex) {
  if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size())) {
    platform::Log::Error("Player at index-> ", PlayerIndex, " does not exist !");
    return;
  }
  PlayerMain = Players[PlayerIndex].PlayerObject;
  Show(PlayerMain, true);
}

void VEX_GameController::DeactivatePlayer(int, bool isActive) {
  // The index is ignored: the car hidden is the driven one, and PlayerMain keeps pointing to it.
  if (isActive) Show(PlayerMain, false);
}

// ---------------------------------------------------------------------------------------------
// Objectives.

void VEX_GameController::ActivateFinishPoint() {
  Level_Data* level = CurrentLevelData();
  if (!level) return;
  const int count = static_cast<int>(level->Objectives.size());
  // FinishCount is the number of objectives shown, so the one just reached is at FinishCount - 1.
  // With three objectives the start shows index 0 and sets the count to 1; the first finished task
  // hides 0 and shows 1; the third finds the count at 3, hides index 2 and returns.
  if (FinishCount > 0) {
    if (FinishCount <= count) Show(level->Objectives[FinishCount - 1].FinishPoint, false);
    if (FinishCount >= count) return;
  }
  if (FinishCount >= count) return;
  Show(level->Objectives[FinishCount].FinishPoint, true);
  // Has to follow the line above, because ShowInstruction raises FinishCount and the index would
  // then point one too far.
  ShowInstruction();
}

void VEX_GameController::ShowInstruction() {
  Level_Data* level = CurrentLevelData();
  if (!level || FinishCount < 0 || FinishCount >= static_cast<int>(level->Objectives.size())) {
    return;
  }
  if (platform::Text* label = Game_Elements.InstructionText.Get()) {
    label->SetText(level->Objectives[FinishCount].Instruction);
  }
  // Counted even when the scene has no instruction label, so that finish points still advance.
  ++FinishCount;
}

// ---------------------------------------------------------------------------------------------
// Timer.

void VEX_GameController::GameTimer() {
  if (TimerPaused) return;
  GameManager& gm = GameManager::Instance();
  // No time is lost before TimeStart is set or after a loss, and the clock stops for good once it
  // is below zero.
  if (LevelTime < 0 || gm.GameStatus == kLoose || !gm.TimeStart) return;
  LevelTime -= 1;
  // Clamped so the label cannot show a negative time. A LevelTime of 125 gives 2 and 5, printed as
  // "02:05".
  const int whole = std::max(0, static_cast<int>(LevelTime));
  minutes = whole / 60;
  seconds = whole % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  time = text;
  platform::Text* label = Game_Elements.Timer_txt.Get();
  if (label) label->SetText(time);
  // Covers the ticks from 15 down to 1. The sound object is shown only while tasks are left.
  if (LevelTime > 0 && LevelTime <= kCountDownSeconds) {
    if (label) label->color = kTimerRed;
    Show(SFX_Elements.CountDown, gm.Objectives > 0);
  }
  // Exact comparison works because LevelTime starts whole and drops by 1. The count-down sound is
  // hidden before the loss is reported.
  if (LevelTime == 0) {
    Show(SFX_Elements.CountDown, false);
    gm.GameLoose(GameOver::kTimeUp);
  }
}

// ---------------------------------------------------------------------------------------------
// The check after each report, and what the level end takes from it.

void VEX_GameController::OnLevelCheck(int reasonIndex) {
  // One level end per level. Without this, a report that comes after the level was decided
  // (the last task done after a loss, a task after the win) would show another reason, play
  // the sounds again and run the level end a second time.
  if (levelEnd_.started()) {
    platform::Log::Warning("Level ", currentLevel, " has already ended; the report is ignored");
    return;
  }
  GameManager& gm = GameManager::Instance();
  const bool lost = gm.GameStatus == kLoose;
  // In death race the first report ends the level, whatever the task count, and no reward or
  // reason panel is handled here.
  if (SaveData::LiveModeNo() == kDeathRace) {
    levelEndReason = reasonIndex;
    PlayEffect(SFX_Elements.LevelFailedSFX);
    StartRoutine(OnLevelStatus());
    return;
  }
  ObjectivesLeft = gm.Objectives;
  Level_Data* level = CurrentLevelData();
  const bool hasObjectives = level && !level->Objectives.empty();
  // Tasks remain and no loss was reported, so play goes on with the next objective. A negative
  // count without a loss matches none of the branches, and nothing happens.
  if (gm.Objectives > 0 && !lost) {
    platform::Log::Info("OnComplete", gm.CurrentLevel);
    if (hasObjectives) {
      ActivateFinishPoint();
    } else {
      platform::Log::Warning("No Objectives have been defined in the inspector !");
    }
  } else if (gm.Objectives == 0) {
    // The last task: won, unless a loss came first (then the level end finds "Loose").
    if (hasObjectives) {
      // FinishCount has normally reached the number of objectives by now, so this call just hides
      // the last finish point.
      ActivateFinishPoint();
    } else {
      platform::Log::Warning("No Objectives have been defined in the inspector !");
    }
    // LevelTime still holds the time left, which the reward bands are measured against.
    if (level && level->GiveReward && !lost) GiveRewards();
    DisableAudio();
    StartRoutine(OnLevelStatus());
  } else if (lost) {
    // Stored before the routine starts, because the level end takes its reason from this field.
    levelEndReason = reasonIndex;
    DisableAudio();
    if (ReasonBased) SetGameOverReason(reasonIndex);
    // DisableAudio hides only the music loops, so the effects source can still play this clip.
    PlayEffect(SFX_Elements.LevelFailedSFX);
    StartRoutine(OnLevelStatus());
  }
}

platform::Routine VEX_GameController::OnLevelStatus() {
  return levelEnd_.Run();
}

// This and the following forwarding methods give the names registered in Describe a target on this
// class, while the work and its state stay in levelEnd_.
void VEX_GameController::UpdateLevel() {
  levelEnd_.UpdateLevel();
}

void VEX_GameController::UpdateRaceResults() {
  levelEnd_.UpdateRaceResults();
}

void VEX_GameController::CheckLevelPopup(int level) {
  levelEnd_.CheckLevelPopup(level);
}

std::pair<int, bool> VEX_GameController::IsAnyCarLock() const {
  return levelEnd_.IsAnyCarLock();
}

void VEX_GameController::RetryLevel() {
  levelEnd_.RetryLevel();
}

void VEX_GameController::NextLevel() {
  levelEnd_.NextLevel();
}

void VEX_GameController::MainMenu() {
  levelEnd_.MainMenu();
}

void VEX_GameController::CheckCarPopupOnNext() {
  levelEnd_.CheckCarPopupOnNext();
}

void VEX_GameController::SkipPopup() {
  levelEnd_.SkipPopup();
}

void VEX_GameController::ShowMePopUp() {
  levelEnd_.ShowMePopUp();
}

void VEX_GameController::GiveRewards() {
  Level_Data* level = CurrentLevelData();
  if (!level) return;
  if (level->RewardLevels.empty()) {
    platform::Log::Error("No rewards have been defined in the inspector !");
    return;
  }
  // Each band is tested on its own, so overlapping bands can both apply, and the later one's
  // amount remains in rewardAmount.
  for (size_t i = 0; i < level->RewardLevels.size(); ++i) {
    CalculateRewardAmount(static_cast<int>(i));
  }
}

void VEX_GameController::CalculateRewardAmount(int index) {
  Level_Data* level = CurrentLevelData();
  if (!level || index < 0 || index >= static_cast<int>(level->RewardLevels.size())) return;
  // On a level with a time but no running timer, LevelTime stays at this total and the share is
  // 100 percent.
  const int total = level->Minutes * 60 + level->Seconds;
  // Share of the level time still left, in whole percent; a level without a time has none.
  const int percent = total > 0 ? static_cast<int>(LevelTime / static_cast<float>(total) * 100) : 0;
  const Reward_Data& band = level->RewardLevels[index];
  // Both bounds are inclusive and the share is cut down, not rounded: 100 of 150 seconds left
  // gives 66, which fits a band of 50 to 66 but misses one starting at 67.
  if (percent < band.MinTime || percent > band.MaxTime) return;
  for (size_t j = 0; j < band.RewardInfo.size(); ++j) {
    const Reward_Info& reward = band.RewardInfo[j];
    // Overwrites instead of adding up: entries of 100 and then 50 leave 50.
    rewardAmount = reward.RewardAmount;
    if (reward.RewardType == RewardTypes::Coins || reward.RewardType == RewardTypes::Other) {
      platform::Log::Info("Reward # ", index, "-> ", j, " ", RewardTypeName(reward.RewardType));
    }
  }
}

void VEX_GameController::SetGameOverReason(int reasonIndex) {
  // A reason number without an entry in States is logged and leaves the reason object untouched;
  // the caller still goes on to the level end.
  if (States.empty() || reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
    platform::Log::Error("Game over reason for index ", reasonIndex, " does not exist !");
    return;
  }
  const GameOver& reason = States[reasonIndex];
  Show(Game_Elements.ReasonObject, true);
  if (platform::Image* logo = Game_Elements.GameOverLogo.Get()) logo->sprite = reason.Icon;
  if (platform::Text* text = Game_Elements.GameOverText.Get()) text->SetText(reason.Reason);
}

void VEX_GameController::DisableAudio() {
  for (const auto& loop : SFX_Elements.BGMusicLoops) Show(loop, false);
}

void VEX_GameController::PlayEffect(const platform::AudioClipRef& clip) {
  platform::GameObject* fx = FX_AudioSource.Get();
  // Looked up at each call, so a missing effects object or sound source means silence, not a
  // crash.
  platform::AudioSource* source = fx ? fx->GetComponent<platform::AudioSource>() : nullptr;
  if (!source) return;
  source->volume = kEffectsVolume;
  source->PlayOneShot(clip.Get());
}

// ---------------------------------------------------------------------------------------------
// Pause, music, ads.

void VEX_GameController::PauseGame() {
  ShowAds();
  world().time().SetTimeScale(0);
  platform::AudioListener::SetPause(true);
  Show(Game_Elements.PauseMenu, true);
  // Besides steering the back key, this flag makes OnFrame hold the time scale at 0.
  paused_ = true;
}

void VEX_GameController::ResumeGame() {
  Show(Game_Elements.PauseMenu, false);
  // Must be cleared, or OnFrame would set the time scale back to 0 on the next frame.
  paused_ = false;
  world().time().SetTimeScale(1);
  platform::AudioListener::SetPause(false);
}

void VEX_GameController::OnFrame() {
  platform::Services& services = world().services();
  // Escape is the desktop's back key; the front end reports the platform's own too. Once the
  // level has ended its result panel has the say.
  if ((services.application.BackKeyPressed() ||
       world().input().GetKeyDown(platform::Key::Escape)) &&
      !levelEnd_.started()) {
    // The same key opens and closes the menu, chosen by the pause flag.
    if (paused_) {
      ResumeGame();
    } else {
      PauseGame();
    }
  }
  // An ad that closes over the pause menu gives game time back; the menu keeps it held.
  if (paused_ && world().time().timeScale() > platform::Time::kSmallestScale) {
    world().time().SetTimeScale(0);
  }
}

void VEX_GameController::ChangeBg() {
  if (!GamePlayBG || BGClip.empty()) {
    platform::Log::Error("ChangeBg: no music source or no tracks have been assigned !");
    return;
  }
  const int count = static_cast<int>(BGClip.size());
  // Brings an index outside the current track list back to the first track.
  if (_ClipNbr < 0 || _ClipNbr >= count) _ClipNbr = 0;
  GamePlayBG->clip = BGClip[_ClipNbr];
  GamePlayBG->Play();
  // The stored number is the track for the next call. It starts at 1, so with three tracks the
  // calls play indices 1, 2, 0 and then 1 again.
  _ClipNbr = _ClipNbr + 1 >= count ? 0 : _ClipNbr + 1;
}

void VEX_GameController::isshowing() {
  LevelAds::Current().SetShowingAd();
}

void VEX_GameController::ShowAds() {
  LevelAds::Current().ShowInterstitial();
}
