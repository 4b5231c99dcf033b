// VEX_MainMenu: the main menu's controller. It leads to car selection, shows the coin balance,
// pays coins for the gift box's rewarded video (an extra reward on every third video), doubles
// a daily reward by video, enters the ball match (a free-mode level with a fixed car), opens
// the store and more-games links, and shows the exit dialog on the back key. Every visit but
// the first of the process shows an interstitial and the banner.
#pragma once

#include <memory>
#include <string>

#include "persistence/BalanceLabel.h"
#include "persistence/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class SceneLoad;
}
class MaxAdsManager;

class VEX_MainMenu : public platform::Component {
  STUNT_COMPONENT(VEX_MainMenu, platform::Component)

 public:
  /// Coins of the gift box's rewarded video, and the extra on every third one (car selection
  /// pays the same).
  static inline int AdReward = 300;
  static inline int AdBonusReward = 400;
  /// 5 until the first menu of the process has been created, 1 after.
  static inline int32_t i = 5;

  /// "IDis" values: the video the menu waits for, and the grant paid.
  static constexpr int kCoinVideo = 4;
  static constexpr int kDailyRewardVideo = 5;
  static constexpr int kCoinVideoPaid = 2;

  static void Describe(platform::TypeBuilder<VEX_MainMenu>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// The first menu of the process shows no ads; every later one does (ShowAds).
  void OnCreate() override;
  /// Touch steering, the completion subscription and the extra-reward label.
  void OnEnable() override;
  void OnDisable() override;
  /// Time scale, sound, start-up, the news panel, no screen sleep, the exit dialog hidden.
  void OnStart() override;
  /// The back key opens the exit dialog (and closes it again); the gift box follows the rewarded
  /// video's availability; the coin label and the loading bar follow their values.
  void OnFrame() override;

  /// The start-up pattern shared by every screen (GameStartup).
  void InitializeGame();
  /// Hides the exit dialog.
  void InitializeUI();
  /// Interstitial, then the banner, through the ad facade.
  void ShowAds();
  /// Loads `NextScene` in the background behind the loading overlay.
  void PlayBtn();
  /// The gift box: asks for the coin video when one is ready.
  void AddCoins();
  /// The daily-reward panel's double button: asks for the doubling video when one is ready.
  void DoubleDayReward();
  /// Every completed rewarded video while the menu is enabled; pays only the menu's own.
  void RewardedVideoCompleted();
  /// Free mode, level 1 of the career scene, with the ball-match car.
  void PlayBallMatch();
  /// Loads `NextScene` for `level` as the ball match's entry (SessionStatus 10).
  void PlayLevel(int level);
  /// Opens the store page (build settings).
  void ShowRateUs();
  /// Ads first, then the more-games page (build settings).
  void OpenMoreGames();
  /// Opens a promotion's link.
  void MoreFunBtn(std::string GameURl);
  /// The exit dialog's confirm button: quits the game.
  void Exit();
  /// Before an ad or an outside page: the return to the game shows no app-open ad.
  void isshowing();

  /// "Extra Reward " + position + "/3".
  static std::string RewardCounterText(int counter);
  /// The congratulation text of a coin-video grant, with the extra-reward line on the bonus.
  static std::string CongratulationFor(bool bonus);

  /// Car selection (the play button's target).
  Scenes NextScene = Scenes::PlayerSelection;
  platform::Ref<platform::GameObject> ExitDialogue;
  platform::Ref<platform::GameObject> GiftBox;
  platform::Ref<platform::GameObject> Congratulation;
  /// The loading overlay.
  platform::Ref<platform::GameObject> Loading;
  /// The loading overlay's bar: the load's progress, full from 90 %.
  platform::Ref<platform::Image> FillBar;
  /// Coin balance.
  platform::Ref<platform::Text> TotalAmount;
  platform::Ref<platform::Text> RewardCounter;
  platform::Ref<platform::Text> CongratulationText;

  /// The running background load, if any.
  std::shared_ptr<platform::SceneLoad> async;

 private:
  /// Asks for a rewarded video for `marker` ("IDis") when one is ready.
  void RequestVideo(int marker);
  void StartLoading();
  void ShowBalance();

  platform::Ref<MaxAdsManager> subscribedTo_;
  BalanceLabel balance_;
};
