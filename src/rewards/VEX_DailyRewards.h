// VEX_DailyRewards: the main menu's daily-rewards calendar. A row of day cards, one prize a
// day, claimed strictly in order: the next unclaimed day becomes claimable once 24 hours have
// passed since the previous claim, however many days went by unclaimed. Coin prizes go into the
// saved balance (doubled after a rewarded video, through the main menu); the claimed flags and
// the time of the last claim live in the save file's calendar record, the prizes themselves
// are scene content.
#pragma once

#include <string>
#include <vector>

#include "persistence/BalanceLabel.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fx/CollectAnimation.h"
#include "platform/services/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/VEX_RewardItem.h"

class VEX_DailyRewardsSaveableData;

class VEX_DailyRewards : public platform::Component {
  STUNT_COMPONENT(VEX_DailyRewards, platform::Component)

 public:
  /// The first calendar created while none is registered.
  static inline platform::Ref<VEX_DailyRewards> Instance;

  /// Length of the wait between two claims, minutes, and the status lines.
  static constexpr float kWaitMinutes = 1440;
  static constexpr std::string_view kComeBackText = "COME BACK IN {0} FOR YOUR NEXT REWARD";
  static constexpr std::string_view kClaimText = "CLAIM YOUR REWARD!";

  static void Describe(platform::TypeBuilder<VEX_DailyRewards>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers the calendar and reads the claimed flags from the save record, or writes a
  /// fresh record when the save has none.
  void OnCreate() override;
  /// Refreshes when `initOnEnable`; the double button only ever serves coin prizes.
  void OnEnable() override;
  /// Keeps `DailyRewardCoins` on the balance.
  void OnFrame() override;

  /// Claims the day on offer, its coins doubled when `doubled`. Does not re-check the wait:
  /// the buttons are only interactable while a reward is available.
  void ClaimReward(bool doubled);
  /// Refreshes, then shows the calendar panel when `show`.
  void ShowDailyRewardsPanel(bool show);
  void InitDailyRewards();
  /// Marks the cards, finds the day on offer and whether 24 hours have passed.
  void CheckForAvailebleReward();
  /// Buttons, status line or countdown, and the cards. An available reward opens the panel.
  void UpdateUi();
  void UpdateDailyRewardsCards();
  void ShowRewardCollectPanel(float amount);
  void LocalLoadDailyRewardsData();
  void LocalSaveDailyRewardsData();
  /// Debug: the debug clock one day on, then a refresh.
  void AdvanceOneDay();

  /// A prize amount as a decimal number without trailing zeros (1000, 150.5).
  static std::string AmountText(float amount);
  /// The card's "Text Reward" line.
  static std::string CardRewardText(const VEX_RewardItem& item);
  /// The collect panel's "Text Info" line for `amount` of `item`.
  static std::string CollectText(const VEX_RewardItem& item, float amount);

  /// The calendar, one item per day in day order.
  std::vector<VEX_RewardItem> rewards;
  platform::Color claimedColor{0.4f, 0.4f, 0.4f, 1};
  platform::Color unclaimedAvailableColor{1, 0.84f, 0.29f, 1};
  platform::Ref<platform::GameObject> dailyRewardsPanel;
  /// Shown after a claim; children "Image Reward" and "Text Info".
  platform::Ref<platform::GameObject> rewardCollectPanel;
  /// The call to claim, or the time left.
  platform::Ref<platform::Text> timeDueText;
  platform::Ref<platform::Button> claimBtn;
  platform::Ref<platform::Button> Claim2X;
  /// Coin icons the collect animation flies for a coin prize.
  int32_t _quantity = 1;
  /// The coin balance, kept up to date every frame.
  platform::Ref<platform::Text> DailyRewardCoins;
  /// Raised after every claim; bound in the scene.
  std::vector<platform::ButtonListener> OnRewardClaim;
  /// The coin-collect animation of a coin prize (none: no flight).
  platform::Ref<platform::CollectAnimation> coinCollectAnimation;

  /// Index of the day on offer.
  int32_t currentRewardDay = 0;
  /// The day on offer may be claimed now.
  bool isRewardAvailable = false;
  bool initOnEnable = true;
  /// Use the debug clock and show `debugPanel`.
  bool isDebug = false;
  platform::Ref<platform::GameObject> debugPanel;
  /// The debug clock: the local time when the calendar was created, moved by AdvanceOneDay.
  platform::DateTime debugNowTime;

 private:
  /// The live save's calendar record, if there is one.
  static VEX_DailyRewardsSaveableData* Record();
  /// The creation steps: the saved flags into the calendar, or a fresh record saved.
  void LoadOrCreateRecord();
  /// The last claim as a date; an unreadable text is logged and counts as never claimed.
  platform::DateTime LastClaimTime(const VEX_DailyRewardsSaveableData& record) const;
  platform::DateTime Now() const;
  void ColourCard(size_t day, const platform::Color& color) const;
  void SetButtons(bool claim, bool doubled) const;
  void RaiseOnRewardClaim();
  void ShowBalance();

  BalanceLabel balance_;
  /// The calendar has read (or written) the save record.
  bool loaded_ = false;
};
