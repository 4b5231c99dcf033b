// VEX_PlayerSelection: the car-selection screen ("PlayerSelection" scene). It shows one car of
// the catalogue at a time on the turntable with its statistics, browses the cars in display
// order, and unlocks locked cars with coins or rewarded videos. It also pays coin grants for
// videos, lets the player try a locked car for one level (which starts the try cooldown), and
// fits the chosen booster visual. The chosen car index goes to GameManager for the level.
//
// Rewarded videos: each video button stores what it waits for (a preference key or
// `_isPlayersVideo`) and asks for the video; after every completed video, whoever asked, the
// five completion handlers run in order and each acts on its own marker.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menus/PlayerAttributes.h"
#include "menus/Selection_Elements.h"
#include "persistence/BalanceLabel.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneLoad;
}
class MaxAdsManager;
class PlayerStats;

class VEX_PlayerSelection : public platform::Component {
  STUNT_COMPONENT(VEX_PlayerSelection, platform::Component)

 public:
  /// The try video sets the car's remaining video count to this.
  static constexpr int kTryVideoCount = 12;
  /// The second car of the catalogue, unlocked by its own video or the coin video.
  static constexpr int kSecondCar = 1;
  /// The catalogue car shown last in the display order (no next button).
  static constexpr int kLastDisplayedCar = 24;
  /// "SelectedBooster" value for no booster.
  static constexpr int kNoBooster = 5;
  /// Coins of the coin video once the second car is unlocked.
  static constexpr int kCoinVideoReward = 500;
  /// The three-step coin cycle every completed video pays: 300, 300, then 500.
  static constexpr int kCycleReward = 300;
  static constexpr int kCycleBonusReward = 500;

  static void Describe(platform::TypeBuilder<VEX_PlayerSelection>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Stores "SelectedBooster" = 5 when it does not exist.
  void OnCreate() override;
  /// Subscribes the five completion handlers and labels the coin cycle.
  void OnEnable() override;
  void OnDisable() override;
  /// Reconciles the save, opens on the car the level's popup chose, draws the screen, shows
  /// an interstitial and the fitted booster.
  void OnStart() override;
  /// The back key, the fill bar, the coin balance, and the video offers while a rewarded ad
  /// is available.
  void OnFrame() override;

  /// The start-up pattern shared by every screen (GameStartup).
  void InitializeGame();
  /// Reconciles the saved car list with `Players` and refreshes its lock flags.
  void CheckSaveDataPlayers();
  /// Redraws the screen for car `current`.
  void GetPlayerInfo();
  /// Browses to the next / previous car of the display order.
  void Next();
  void Previous();
  /// Drives car `current` (locked or not) in the level: the loading overlay, then LevelStart.
  void PlayLevel();
  /// Optional interstitial and 2 s wait, then `NextScene` in the background.
  platform::Routine LevelStart();
  /// Loads `PreviousScene` in the background.
  void BackBtn();
  /// Fits booster `index` (0 to 4, 5 none) to the current car; remembers a real one.
  void boosterindex(int index);
  /// Plays the smoke under the turntable.
  void SmokeOn();
  /// The buy button: shows `PurchaseDialog`.
  void ShowPurchaseDialog();
  /// The coin-price button: buys the current car when the balance covers its price, opens the
  /// coin store otherwise.
  void PurchaseWithCoins();
  /// The popups' close buttons: hides the purchase dialog, the coin store and the
  /// congratulation.
  void ClosePopups();
  /// The back key: closes the open popups, else the booster panel, else goes back as the
  /// back button does; nothing while the screen is already on its way out.
  void OnBackKey();

  // Video buttons; each asks for a video only when one is available.
  /// Coin or counter video: with `players` it lowers the current car's counter.
  void AddCoins(bool players);
  void unlockcarviavideocount();
  /// Unlocks the second car.
  void unlockcar2();
  /// The gift box's coin grant.
  void AddCoinsForCounter();
  /// Try the current locked car for one level.
  void showrewardedadfortry();

  // Completion handlers, in the order they are subscribed.
  void RewardedVideoCompleted();
  void rewardforcar2();
  void rewardforcoins500();
  void rewardforcarunlock();
  void trybutton();

  /// An ad or outside page is about to be shown: no app-open ad on the return.
  void isshowing();

  /// Catalogue index of the last car browsed to; lives as long as the process.
  static inline int CARID = 0;

  // Scene settings.
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::LevelSelection;
  Selection_Elements Selection_UI;
  /// The car catalogue, in catalogue order.
  std::vector<PlayerAttributes> Players;
  /// The same cars in display order (only their names are read).
  std::vector<PlayerAttributes> playerOrderList;
  /// Show an interstitial, then wait 2 s, before loading the level.
  bool LoadingSequence = false;
  /// Position in the display order; the authored value is where browsing starts.
  int currentOrderList = 0;
  /// Holds the try cooldown's timer.
  platform::Ref<platform::GameObject> timerobject;
  /// Shows the name of the shown car (optional).
  platform::Ref<platform::Text> CarNameText;
  /// The booster choice panel (optional): a popup the back key closes.
  platform::Ref<platform::GameObject> BoosterPanel;

  // Run state.
  /// Catalogue index of the shown car.
  int current = 0;
  /// The running background load, if any.
  std::shared_ptr<platform::SceneLoad> async;
  /// The pending coin video was asked for to lower the current car's counter.
  bool _isPlayersVideo = false;

 private:
  /// Catalogue index of the car named like display position `position`; -1 if none.
  int CatalogueIndexAt(int position) const;
  /// Moves `step` places along the display order and shows the car there.
  void Browse(int step);
  void ShowCar(int index);
  /// The saved car at `index`, or null.
  PlayerStats* SavedCar(int index) const;
  /// Saved car `index` is still locked (true when there is no such car).
  bool SavedLocked(int index) const;
  /// Clears the lock of car `index` in the save and in the catalogue (no save).
  void UnlockCar(int index);
  /// One video less for the current car, saved; unlocks it when none is left.
  void LowerCurrentCarCount();
  /// Sets the run flag of the try cooldown on `timerobject` and shows it.
  void StartTryCooldown();
  /// Shows booster visual "SelectedBooster" of showcase car `car`.
  void ShowSelectedBooster(int car);
  bool RewardedAdAvailable() const;
  /// Asks for a rewarded video; false when none is available (nothing is asked then).
  bool RequestVideo();
  void ShowBalance();
  void RelabelRewardCounter();
  int GetInt(const PreferenceKeys::Key<int>& key) const;
  void SetInt(const PreferenceKeys::Key<int>& key, int value);
  platform::GameObject* VideoCounter() const;

  // The try cooldown's keys (the timer's suffix is empty) and its running value.
  const PreferenceKeys::Key<int> tryRunTimer_ = PreferenceKeys::RunTimer("");
  const PreferenceKeys::Key<int> tryUnlockStatus_ = PreferenceKeys::UnlockStatus("");
  static constexpr int kCooldownRunning = 1;

  platform::Ref<MaxAdsManager> subscribed_;
  BalanceLabel balance_;
};
