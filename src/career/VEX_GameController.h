// VEX_GameController: the level controller of the career, mega-ramp, free and multiplayer level
// scenes, on the object tagged "GameController". On its first frame it keeps the chosen level's
// course and destroys the others, places the chosen car at the level's start with its controls
// on, shows the first objective, starts the timer of a timed level and sends the level-start
// event. The course reports to GameManager, which forwards here: each task done shows the next
// objective; the last one, or a loss, starts the level end (OnLevelStatus), which LevelEnd
// carries out: result panels, the unlock of the next level, the new-car popup and the buttons.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "career/GameOver.h"
#include "career/Game_Dialogues.h"
#include "career/LevelEnd.h"
#include "career/Level_Data.h"
#include "career/Player_Attributes.h"
#include "career/SFX_Objects.h"
#include "game/LevelControllerLink.h"
#include "persistence/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"

class VEX_GameController : public platform::Component, public LevelControllerLink {
  STUNT_COMPONENT(VEX_GameController, platform::Component)

 public:
  /// Car of the ball match (entered from the main menu with `SessionStatus` 10).
  static constexpr int kBallMatchCar = 29;
  static constexpr int kBallMatchSession = 10;
  /// A free-mode follow-up level drives a random car among the first this many.
  static constexpr int kFreeModeCars = 17;

  static void Describe(platform::TypeBuilder<VEX_GameController>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Level start: clears the lose state, chooses level and car, decides the timer, runs the
  /// start-up pattern if needed, makes the effects source, sets the level up, starts the timer
  /// and sends the level-start event.
  void OnStart() override;
  /// The back key pauses and resumes; the pause holds game time while an ad closes behind it.
  void OnFrame() override;

  /// The start-up pattern shared by every screen (GameStartup).
  void InitializeGame();
  /// Makes the effects sound source: a child named `name` of the scene object
  /// "SFXController", at its pose, with a sound source of priority 128; `obj` receives it.
  void InitializeAudio(platform::Ref<platform::GameObject>& obj, const std::string& name);
  /// Hides the banner, the result panels and every car with its controls; checks the current
  /// level's instructions and rewards; places the level's items.
  void InitializeLevel();
  /// Places the chosen car at the level's start and switches to it.
  void SpawnPlayers();
  /// Shows the current level's course and destroys the others; sets the task count and the
  /// level time.
  void ActivateLevel();
  /// Gives `player` the position and rotation of `position`.
  void SetPlayerPosition(platform::GameObject* player, platform::GameObject* position);

  /// Makes car `PlayerIndex` the driven one (hiding the previous one when `isActive`).
  void SwitchPlayer(int PlayerIndex, bool isActive) override;
  /// Shows the current car and its controls; hides every other car's controls.
  void SwitchControls();
  /// Makes car `PlayerIndex` `PlayerMain` and shows it.
  void ActivatePlayer(int PlayerIndex);
  /// Hides `PlayerMain` when `isActive` is set.
  void DeactivatePlayer(int PlayerIndex, bool isActive);

  /// Hides the finish point of the objective just reached and shows the next one, if any.
  void ActivateFinishPoint();
  /// Shows the next objective's instruction and counts it as shown.
  void ShowInstruction();

  /// One tick of the level timer, scheduled every second on a timed level.
  void GameTimer();

  /// After each reported task or failure: play goes on, or the level is won or lost.
  void OnLevelCheck(int reasonIndex) override;
  void SetTimerPaused(bool paused) override { TimerPaused = paused; }
  bool LevelEnded() const override { return levelEnd_.started(); }

  /// The level-end routine, started by OnLevelCheck once the level is decided: lost when
  /// GameManager's `GameStatus` is "Loose" (for the reason the course gave, kept in
  /// `levelEndReason`), won otherwise. It runs once per level (see LevelEnd).
  platform::Routine OnLevelStatus();
  /// Won: the mode's unlock counter rises when its highest unlocked level was won; saved.
  void UpdateLevel();
  /// Multiplayer result rows from the race ranking, every 0.5 s while the panel shows.
  void UpdateRaceResults();
  /// Counts a won career or mega-ramp level once; decides `CanShowPopup` and `resultInt`.
  void CheckLevelPopup(int level);
  /// The first locked saved car among the scene's cars: (index, true), else (1, false).
  std::pair<int, bool> IsAnyCarLock() const;
  /// Result-panel buttons; each opens the new-car popup first when it is due.
  void RetryLevel();
  void NextLevel();
  void MainMenu();
  /// The next button.
  void CheckCarPopupOnNext();
  /// Popup buttons: carry on with the remembered button, or go and see the new car.
  void SkipPopup();
  void ShowMePopUp();

  /// Reward bands of a won level: which bands the time left falls in (diagnostics only).
  void GiveRewards();
  void CalculateRewardAmount(int index);
  /// Shows the failure panel's reason for `reasonIndex` (an index into `States`).
  void SetGameOverReason(int reasonIndex);
  /// Stops the music loops.
  void DisableAudio();

  /// Pause menu: an interstitial, then game time and audio held under the menu; and back.
  void PauseGame();
  void ResumeGame();
  /// The pause menu is up.
  bool paused() const { return paused_; }
  /// Plays the next music track.
  void ChangeBg();
  /// An ad or outside page is about to be shown: no app-open ad on the return.
  void isshowing();
  /// An interstitial through the ad facade.
  void ShowAds();
  /// The effects source's sound source plays `clip` once at volume 0.6.
  void PlayEffect(const platform::AudioClipRef& clip);

  /// The current level's record, or null (logged once) when `currentLevel` is not in `Levels`.
  /// In a ball match with a `BallMatchLevel` course, that record.
  Level_Data* CurrentLevelData();
  /// The level was entered from the main menu's ball match (and is not a free-mode follow-up).
  static bool IsBallMatch();

  // Scene settings.
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::CarrerLevel;
  /// The cars of the scene, indexed by the car index of car selection.
  std::vector<Player_Attributes> Players;
  Game_Dialogues Game_Elements;
  SFX_Objects SFX_Elements;
  /// Levels per mode.
  int PlayableLevels = 60;
  int MegaRampLevels = 40;
  int MultiplayerLevels = 10;
  /// Level n is element n - 1.
  std::vector<Level_Data> Levels;
  /// Played instead of the chosen level in a ball match: the arena with the ball and the goal.
  /// A scene without one plays the chosen level's course.
  Level_Data BallMatchLevel;
  /// The failure panel shows the reason of the loss.
  bool ReasonBased = false;
  /// Failure reasons, indexed by the reason number the course passes on.
  std::vector<GameOver> States;
  /// Music source and its tracks.
  platform::Ref<platform::AudioSource> GamePlayBG;
  std::vector<platform::AudioClipRef> BGClip;
  /// Seconds from the decision to the result panel.
  float GameWinDelay = 0;
  float GameLooseDelay = 0;
  platform::Ref<platform::GameObject> NewCarPopup;
  int StartLevel = 1;

  // Run state.
  int currentLevel = 0;
  int currentPlayer = 0;
  /// Objectives already shown.
  int FinishCount = 0;
  int ObjectivesLeft = 0;
  /// Seconds of level time left.
  float LevelTime = 0;
  int minutes = 0;
  int seconds = 0;
  /// The timer text, "MM:SS".
  std::string time;
  bool isTimerEnabled = false;
  bool TimerPaused = false;
  /// The driven car.
  platform::Ref<platform::GameObject> PlayerMain;
  /// "SFXController" and the effects source made below it.
  platform::Ref<platform::GameObject> AudioSource_Parent;
  platform::Ref<platform::GameObject> FX_AudioSource;
  bool CanShowPopup = false;
  int resultInt = 0;
  std::string buttonText;
  int LastLevel = 0;
  int _ClipNbr = 1;
  /// Reason number of the last reported loss, handed to the level end.
  int levelEndReason = 0;
  /// Amount of the last reward entry of an applying reward band.
  int rewardAmount = 0;

 private:
  /// Decides whether this level runs the timer (see the rule in the source).
  void SetUpTimer();
  /// Shows or hides a car's driving controls.
  void SetControls(Player_Attributes& car, bool on);

  LevelEnd levelEnd_{*this};
  bool levelMissingLogged_ = false;
  bool paused_ = false;
};
