// booster: the booster panel of the car-selection screen. Five boosters, each locked at first
// and unlocked for good either with coins or by watching its number of rewarded videos; an
// unlocked booster can be equipped, and one booster (or none) is equipped at a time. Every
// piece of state lives in preference keys ("BRI", "BRC<k>", "Unlockedbooster<k>",
// "SelectedBooster"); the coin balance is the save's. Every rewarded video watched from this
// panel also pays 100 coins.
//
// Rewarded videos share one completion event: while the panel is enabled its five handlers run
// after every completed video, and only the one named by "BRI" (the booster whose video was
// asked for last, never cleared) acts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "persistence/PreferenceKeys.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class MaxAdsManager;

class booster : public platform::Component {
  STUNT_COMPONENT(booster, platform::Component)

 public:
  static constexpr int kBoosters = 5;
  /// Rewarded videos that unlock booster k (index k - 1).
  static constexpr std::array<int, kBoosters> kVideoTargets = {3, 5, 7, 10, 15};
  /// Coin price of booster k (index k - 1).
  static constexpr std::array<int, kBoosters> kPrices = {40000, 50000, 60000, 70000, 140000};
  /// Coins every rewarded video of this panel pays.
  static constexpr int kVideoCoins = 100;
  /// "SelectedBooster" value for no booster.
  static constexpr int kNoBooster = 5;

  static void Describe(platform::TypeBuilder<booster>& t);
  void Reflect(platform::FieldVisitor& v) override;

  booster();

  /// Subscribes the five handlers, shows each video count and refreshes the cards.
  void OnEnable() override;
  void OnDisable() override;

  /// Ask for a rewarded video toward booster k; nothing happens when none is ready.
  void Rewardvideoforbooster1() { RequestVideo(1); }
  void Rewardvideoforbooster2() { RequestVideo(2); }
  void Rewardvideoforbooster3() { RequestVideo(3); }
  void Rewardvideoforbooster4() { RequestVideo(4); }
  void Rewardvideoforbooster5() { RequestVideo(5); }

  /// Completion handlers: booster k's video counts only when "BRI" is k.
  void rewardforbooster1() { RewardFor(1); }
  void rewardforbooster2() { RewardFor(2); }
  void rewardforbooster3() { RewardFor(3); }
  void rewardforbooster4() { RewardFor(4); }
  void rewardforbooster5() { RewardFor(5); }

  /// Buys the booster priced `price` coins; a balance equal to the price is not enough.
  void BuyBoost(int price);
  /// Equips booster `currentbooster` (0 to 4, 5 none) by writing "SelectedBooster".
  void selectedbooster(int currentbooster);
  /// Redraws the five cards from the keys.
  void check();
  /// Pays the video's 100 coins and shows the popup.
  void AddCoinReward();

  // Scene references, one element per booster in booster order.
  /// The reward popup and its rich-text message.
  platform::Ref<platform::GameObject> Congratulation;
  platform::Ref<platform::Text> CongratulationText;
  /// Each booster's card; its button takes clicks only once the booster is unlocked.
  std::vector<platform::Ref<platform::GameObject>> locker;
  std::vector<platform::Ref<platform::GameObject>> Lockimages;
  /// Equip buttons; the first child carries the label.
  std::vector<platform::Ref<platform::GameObject>> EquipButtons;
  /// The video progress ("2/ 5"), or "Purchased" right after the last video.
  std::vector<platform::Ref<platform::Text>> BoosterText;
  std::vector<platform::Ref<platform::Button>> WatchBtn;
  std::vector<platform::Ref<platform::Button>> CoinBtn;
  /// Shown when the coins do not cover a price.
  platform::Ref<platform::GameObject> nocoinsdialogue;

 private:
  void RequestVideo(int k);
  void RewardFor(int k);
  /// Marks booster `index` unlocked on its card and in the keys, and equips it.
  void Unlock(int index);
  /// Shows or hides the booster visual fitted to the displayed car.
  void ShowDisplayedVisual(bool on);
  void SetProgress(int index, int count);
  void SetCardButton(int index, bool interactable);
  static void SetButton(const std::vector<platform::Ref<platform::Button>>& buttons, int index,
                        bool interactable);
  static void Show(const std::vector<platform::Ref<platform::GameObject>>& objects, int index,
                   bool on);

  int GetInt(const PreferenceKeys::Key<int>& key) const;
  void SetInt(const PreferenceKeys::Key<int>& key, int value);

  // The per-booster keys, built once.
  std::vector<PreferenceKeys::Key<int>> unlockedKeys_;
  std::vector<PreferenceKeys::Key<int>> videoKeys_;
  platform::Ref<MaxAdsManager> subscribed_;
};
