// VEX_LevelSelection: the mode and level selection screen ("LevelSelection" scene), reached
// from car selection. Mode buttons open as progress grows; career, mega ramp and multiplayer
// lay out a grid of numbered level buttons of which those up to the mode's saved level counter
// are playable; free mode starts its level 1 at once and death race loads the endless mode.
// The chosen mode is saved (`ModeNo`), the chosen level goes to GameManager.
#pragma once

#include <memory>
#include <vector>

#include "persistence/BalanceLabel.h"
#include "persistence/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class SceneLoad;
}

class VEX_LevelSelection : public platform::Component {
  STUNT_COMPONENT(VEX_LevelSelection, platform::Component)

 public:
  /// Position of a level button's lock badge among its children.
  static constexpr int kLevelLockChild = 2;
  /// Position of a mode button's lock badge among its children.
  static constexpr int kModeLockChild = 0;
  /// Mega ramp has 40 levels, multiplayer 10: the buttons from here on are hidden.
  static constexpr int kMegaRampLevels = 40;
  static constexpr int kMultiplayerLevels = 10;

  static void Describe(platform::TypeBuilder<VEX_LevelSelection>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Fill bar and loading overlay reset, start-up, the level buttons bound, the mode buttons
  /// opened, the grid laid out for the saved mode, an interstitial, the start event.
  void OnStart() override;
  /// The back key, the fill bar and the coin balance.
  void OnFrame() override;

  /// The start-up pattern shared by every screen (GameStartup).
  void InitializeGame();
  /// Collects the active level buttons below `LevelsPanel` in level order and binds each to
  /// its level and the click sound. A button whose name is not a level number is logged and
  /// left out.
  void CacheButtons();
  /// Opens the mode buttons that progress has earned.
  void ModeUnlock();
  /// Chooses mode `mode_Nbr` (saved) and its level scene, and lays the grid out for it.
  void ModeSelection(int mode_Nbr);
  /// Lock state of the level buttons for the saved mode.
  void LevelsInit();
  /// Starts level `level` of the chosen mode behind the loading overlay.
  void PlayLevel(int level);
  /// The engine sound, an optional interstitial, then `NextScene` in the background.
  platform::Routine LevelStart();
  /// Free mode: level 1 of the career scene.
  void FreeMode();
  /// Death race: the endless mode.
  void DeathRaceMode();
  /// Chooses the environment of the level (`CurrentEnvironment`).
  void EnvironmentSelection(int Env_Nbr);
  /// Shows the loading overlay and loads `PreviousScene` in the background.
  void BackBtn();
  /// An interstitial through the ad facade.
  void ShowAds();
  /// An ad or outside page is about to be shown: no app-open ad on the return.
  void isshowing();

  // Scene settings.
  Scenes PreviousScene = Scenes::PlayerSelection;
  Scenes NextScene = Scenes::CarrerLevel;
  /// Level buttons follow the saved progress; when false every button up to
  /// `PlayableLevels` is open.
  bool Locked = true;
  int PlayableLevels = 40;
  platform::Ref<platform::GameObject> LoadingScreen;
  platform::Ref<platform::GameObject> LevelsPanel;
  platform::Ref<platform::Image> FillBar;
  platform::Ref<platform::Text> TotalAmount;
  platform::Ref<platform::AudioSource> ButtonClick;
  platform::Ref<platform::AudioSource> enginestart;
  platform::Ref<platform::AudioSource> Bg_Sound;
  /// The buttons of the three modes that open with progress.
  platform::Ref<platform::GameObject> Mode2;
  platform::Ref<platform::GameObject> Mode3;
  platform::Ref<platform::GameObject> Mode4;
  /// Show an interstitial before loading a level.
  bool LoadingSequence = false;
  /// Shows the name of the chosen mode above the grid (optional).
  platform::Ref<platform::Text> ModeTitle;
  /// The mark of each environment button, environment n at n - 1: only the chosen one's shows.
  std::vector<platform::Ref<platform::GameObject>> EnvironmentMarks;

  // Run state.
  /// The level buttons in level order.
  std::vector<platform::Ref<platform::Button>> LevelButtons;
  /// The running background load, if any.
  std::shared_ptr<platform::SceneLoad> async;

 private:
  /// Makes level button `i` playable (or not), with its lock badge hidden (or shown).
  void SetLevelOpen(size_t i, bool open);
  /// Shows the mark of the chosen environment and hides the others.
  void ShowEnvironment();
  void ShowBalance();
  void Save();

  BalanceLabel balance_;
};
