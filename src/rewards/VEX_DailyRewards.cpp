// VEX_DailyRewards: loading and saving the calendar record, the 24-hour wait, the panel and
// the claim.
#include "rewards/VEX_DailyRewards.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_DailyRewardsSaveableData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "rewards/CoinsCounter.h"
#include "rewards/Helper.h"

// Turns the saved claim flags and last claim time into what the panel shows, and pays a claimed
// day into the same save. A refresh is CheckForAvailebleReward, which sets currentRewardDay and
// isRewardAvailable from the record, then UpdateUi, which reads them, so that order matters.
// ClaimReward pays the day at currentRewardDay, sets its flag, stamps the time and saves; the next
// refresh finds the following day. Scene days and saved days are paired by index, and the saved
// flags must be loaded before the scene's list is written back.
STUNT_REGISTER_COMPONENT(VEX_DailyRewards, "VEX_DailyRewards")

namespace {
// The callback empties Instance, so that the first-come test in OnCreate can register a calendar
// again.
const bool g_vexDailyRewardsRegistered = platform::ProcessStatics::Register(
    "VEX_DailyRewards", [] { VEX_DailyRewards::Instance = nullptr; });

// The two PLAYER days that unlock a bike; other PLAYER days grant nothing.
constexpr int32_t kKtmDay = 1;
// Both constants are zero-based indices into `rewards`, so they mean the cards labelled "DAY 2"
// and "DAY 7". Reordering the calendar in the scene means changing them too.
constexpr int32_t kGixxerDay = 6;

// The amount truncated toward zero, held to the range of the balance.
int WholeCoins(float amount) {
  // Works in double because the int maximum has no exact float value, while a double holds both
  // int limits exactly. For example 150.7 gives 150, -2.9 gives -2 and 3e9 gives 2147483647.
  const double whole = std::trunc(static_cast<double>(amount));
  // Must come before the range tests: NaN fails both of them and would reach the cast, which is
  // undefined for it.
  if (!(whole == whole)) return 0;  // NaN
  if (whole >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (whole <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(whole);
}

platform::GameObject* ChildNamed(platform::GameObject& parent, std::string_view name) {
  platform::Transform* child = parent.transform().Find(name);
  return child ? &child->gameObject() : nullptr;
}

// Null when the child or its component is missing, so callers can leave out a part of a card or
// panel that a scene does not have.
template <typename T>
T* ChildComponent(platform::GameObject& parent, std::string_view name) {
  platform::GameObject* child = ChildNamed(parent, name);
  return child ? child->GetComponent<T>() : nullptr;
}
}  // namespace

void VEX_DailyRewards::Describe(platform::TypeBuilder<VEX_DailyRewards>& t) {
  (void)g_vexDailyRewardsRegistered;
  t.Method("ClaimReward", &VEX_DailyRewards::ClaimReward)
      .Method("ShowDailyRewardsPanel", &VEX_DailyRewards::ShowDailyRewardsPanel)
      .Method("InitDailyRewards", &VEX_DailyRewards::InitDailyRewards)
      .Method("CheckForAvailebleReward", &VEX_DailyRewards::CheckForAvailebleReward)
      .Method("UpdateUi", &VEX_DailyRewards::UpdateUi)
      .Method("UpdateDailyRewardsCards", &VEX_DailyRewards::UpdateDailyRewardsCards)
      .Method("ShowRewardCollectPanel", &VEX_DailyRewards::ShowRewardCollectPanel)
      .Method("LocalLoadDailyRewardsData", &VEX_DailyRewards::LocalLoadDailyRewardsData)
      .Method("LocalSaveDailyRewardsData", &VEX_DailyRewards::LocalSaveDailyRewardsData)
      .Method("AdvanceOneDay", &VEX_DailyRewards::AdvanceOneDay);
}

// currentRewardDay and isRewardAvailable are visited too, so scene values for them stand until the
// first CheckForAvailebleReward. The debug clock and `loaded_` are run-time state and stay out.
void VEX_DailyRewards::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("rewards", rewards);
  v("claimedColor", claimedColor);
  v("unclaimedAvailableColor", unclaimedAvailableColor);
  v("dailyRewardsPanel", dailyRewardsPanel);
  v("rewardCollectPanel", rewardCollectPanel);
  v("timeDueText", timeDueText);
  v("claimBtn", claimBtn);
  v("Claim2X", Claim2X);
  v("_quantity", _quantity);
  v("DailyRewardCoins", DailyRewardCoins);
  v("OnRewardClaim", OnRewardClaim);
  v("coinCollectAnimation", coinCollectAnimation);
  v("currentRewardDay", currentRewardDay);
  v("isRewardAvailable", isRewardAvailable);
  v("initOnEnable", initOnEnable);
  v("isDebug", isDebug);
  v("debugPanel", debugPanel);
}

VEX_DailyRewardsSaveableData* VEX_DailyRewards::Record() {
  return SaveData::Instance ? SaveData::Instance->dailyRewardsData.get() : nullptr;
}

void VEX_DailyRewards::OnCreate() {
  // Set ahead of the early return below, so the debug clock has a start value even when no save is
  // live yet.
  debugNowTime = world().services().clock.LocalNow();
  if (!Instance) Instance = this;
  if (!SaveData::Instance) {
    platform::Log::Warning(
        "VEX_DailyRewards: there is no live save record to read the calendar from");
    // `loaded_` stays false here, which lets CheckForAvailebleReward or ClaimReward do the loading
    // once a save exists.
    return;
  }
  LoadOrCreateRecord();
}

// Call only with a live SaveData: `loaded_` is set at once, so a call without one would count as
// loaded with nothing read. A record with an empty day list is treated like no record and filled
// from the scene.
void VEX_DailyRewards::LoadOrCreateRecord() {
  loaded_ = true;
  const VEX_DailyRewardsSaveableData* record = Record();
  if (record && !record->rewards.empty()) {
    LocalLoadDailyRewardsData();
  } else {
    LocalSaveDailyRewardsData();
  }
}

void VEX_DailyRewards::OnEnable() {
  if (initOnEnable) {
    CheckForAvailebleReward();
    UpdateUi();
  }
  // Runs even when `initOnEnable` is off, and after the refresh when it is on, so currentRewardDay
  // is already up to date. An index outside the calendar counts as no coin prize.
  const bool coinsOnOffer =
      currentRewardDay >= 0 && static_cast<size_t>(currentRewardDay) < rewards.size() &&
      rewards[static_cast<size_t>(currentRewardDay)].rewardType == RewardType::COINS;
  if (!coinsOnOffer) {
    if (platform::Button* doubled = Claim2X.Get()) doubled->interactable = false;
  }
}

void VEX_DailyRewards::OnFrame() {
  ShowBalance();
}

void VEX_DailyRewards::ShowBalance() {
  balance_.Show(DailyRewardCoins.Get());
}

void VEX_DailyRewards::LocalLoadDailyRewardsData() {
  const VEX_DailyRewardsSaveableData* record = Record();
  if (!record) return;
  // Saved days are matched by position: a calendar that was re-authored keeps the flags of
  // its first days.
  for (size_t i = 0; i < record->rewards.size(); ++i) {
    // With 7 saved days and a calendar of 5, the first five flags are taken and the loop stops. In
    // the opposite case the extra calendar days keep the flag they already have.
    if (i >= rewards.size()) {
      platform::Log::Warning("VEX_DailyRewards: the save holds ", record->rewards.size(),
                             " days but the calendar only ", rewards.size());
      break;
    }
    rewards[i].claimed = record->rewards[i].isClaimed;
  }
}

// Rebuilds the record's whole day list from `rewards`, so flags not loaded beforehand would be
// lost. It leaves lastRewardClaimTime alone; ClaimReward sets that before calling here.
void VEX_DailyRewards::LocalSaveDailyRewardsData() {
  if (!SaveData::Instance) return;
  std::vector<VEX_DailyRewardSaveableAttributes> days;
  days.reserve(rewards.size());
  for (const VEX_RewardItem& item : rewards) {
    VEX_DailyRewardSaveableAttributes day;
    day.name = item.day;
    day.isClaimed = item.claimed;
    days.push_back(std::move(day));
  }
  if (!SaveData::Instance->dailyRewardsData) {
    SaveData::Instance->dailyRewardsData = std::make_shared<VEX_DailyRewardsSaveableData>();
  }
  SaveData::Instance->dailyRewardsData->rewards = std::move(days);
  VEX_SaveLoad::SaveProgress();
}

platform::DateTime VEX_DailyRewards::Now() const {
  // The debug clock stands still between calls to AdvanceOneDay, whereas the service clock runs.
  return isDebug ? debugNowTime : world().services().clock.LocalNow();
}

platform::DateTime VEX_DailyRewards::LastClaimTime(
    const VEX_DailyRewardsSaveableData& record) const {
  if (auto parsed = platform::DateTime::ParseText(record.lastRewardClaimTime)) return *parsed;
  // An unreadable time cannot hold the player back for ever: it counts as never claimed.
  platform::Log::Warning("VEX_DailyRewards: the last claim time \"", record.lastRewardClaimTime,
                         "\" is not a date; it counts as never claimed");
  // The earliest date makes the elapsed time far longer than a day, so the reward reads as
  // available.
  return platform::DateTime::MinValue();
}

void VEX_DailyRewards::ColourCard(size_t day, const platform::Color& color) const {
  // The index comes from the saved list, which may be longer than the scene's calendar.
  if (day >= rewards.size()) {
    platform::Log::Warning("VEX_DailyRewards: saved day ", day, " has no card in the calendar");
    return;
  }
  platform::GameObject* card = rewards[day].rewardUiObject.Get();
  platform::Graphic* graphic = card ? card->GetComponent<platform::Graphic>() : nullptr;
  if (!graphic) {
    platform::Log::Warning("VEX_DailyRewards: day ", day, " has no card graphic to colour");
    return;
  }
  graphic->color = color;
}

void VEX_DailyRewards::CheckForAvailebleReward() {
  // A calendar created before the start-up pattern of its screen had a live save reads it
  // now, so that its first claim cannot write unread flags over the saved ones.
  if (SaveData::Instance && !loaded_) LoadOrCreateRecord();
  const VEX_DailyRewardsSaveableData* record = Record();
  if (!record) return;
  const platform::TimeSpan elapsed = Now() - LastClaimTime(*record);
  for (size_t i = 0; i < record->rewards.size(); ++i) {
    if (record->rewards[i].isClaimed) {
      ColourCard(i, claimedColor);
      continue;
    }
    // The first unclaimed day is the one on offer, and the loop stops there, leaving later cards
    // their colour. With days 0 and 1 claimed this gives 2. The index can lie past the end of
    // `rewards` when the save holds more days, hence the bounds checks wherever it is used.
    currentRewardDay = static_cast<int32_t>(i);
    ColourCard(i, unclaimedAvailableColor);
    break;
  }
  // Whole days only, so a clock set back before the last claim reads as negative days.
  const int days = elapsed.Days();
  // After a claim on Monday at 20:00, Tuesday 19:59 gives 0 days and Tuesday 20:00 gives 1. Friday
  // gives more, but still offers only the one next day. The threshold must agree with kWaitMinutes
  // (1440), which drives the countdown on screen.
  isRewardAvailable = days >= 1;
  platform::Log::Info("DAYS PASSED ==== ", days, "  --- isRewardAvailable = ", isRewardAvailable);
}

void VEX_DailyRewards::SetButtons(bool claim, bool doubled) const {
  if (platform::Button* button = claimBtn.Get()) button->interactable = claim;
  if (platform::Button* button = Claim2X.Get()) button->interactable = doubled;
}

void VEX_DailyRewards::UpdateUi() {
  if (isDebug) {
    if (platform::GameObject* panel = debugPanel.Get()) panel->SetActive(true);
  }
  // Ends the countdown of an earlier refresh; otherwise it could go on writing to timeDueText
  // beside a new one or over the claim text.
  StopAllRoutines();
  const VEX_DailyRewardsSaveableData* record = Record();
  if (!record) return;
  if (!isRewardAvailable) {
    SetButtons(false, false);
    Helper::StartRealtimeCountdown(*this, LastClaimTime(*record), kWaitMinutes,
                                   std::string(kComeBackText), timeDueText, {});
  } else {
    if (platform::GameObject* panel = dailyRewardsPanel.Get()) panel->SetActive(true);
    const bool coinsOnOffer =
        currentRewardDay >= 0 && static_cast<size_t>(currentRewardDay) < rewards.size() &&
        rewards[static_cast<size_t>(currentRewardDay)].rewardType == RewardType::COINS;
    if (platform::Text* status = timeDueText.Get()) status->SetText(std::string(kClaimText));
    SetButtons(true, coinsOnOffer);
  }
  UpdateDailyRewardsCards();
}

std::string VEX_DailyRewards::AmountText(float amount) {
  // The shortest text that reads back as the same float: no trailing zeros, no exponent for
  // the amounts a calendar holds.
  char buffer[64];
  // to_chars writes no terminating null, so the string is built from the returned end pointer.
  // 150.5 gives "150.5" and 1000 gives "1000".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

// Prints the amount as authored, fraction included, while CollectText is handed the amount
// actually paid.
std::string VEX_DailyRewards::CardRewardText(const VEX_RewardItem& item) {
  if (item.rewardType == RewardType::COINS)
    return AmountText(item.rewardAmount) + " " + item.rewardName;
  return item.rewardName;
}

std::string VEX_DailyRewards::CollectText(const VEX_RewardItem& item, float amount) {
  if (item.rewardType == RewardType::COINS) {
    return "You've Got " + AmountText(amount) + " " + item.rewardName;
  }
  return "You've Unlocked " + item.rewardName;
}

void VEX_DailyRewards::UpdateDailyRewardsCards() {
  for (size_t i = 0; i < rewards.size(); ++i) {
    const VEX_RewardItem& item = rewards[i];
    platform::GameObject* card = item.rewardUiObject.Get();
    if (!card) {
      platform::Log::Warning("VEX_DailyRewards: day ", i, " has no card");
      continue;
    }
    if (platform::Text* label = ChildComponent<platform::Text>(*card, "Text Day")) {
      // The number comes from the position in the calendar, not from the item's `day` label.
      label->SetText("DAY " + std::to_string(i + 1));
    }
    if (platform::Image* image = ChildComponent<platform::Image>(*card, "Image Reward")) {
      image->sprite = item.rewardImage;
    }
    if (platform::Text* label = ChildComponent<platform::Text>(*card, "Text Reward")) {
      label->SetText(CardRewardText(item));
    }
  }
}

// Everything that can refuse the claim is tested before anything is paid. The payment, the flag
// and the time are then in place before the save, and the listeners run last, when the claim is
// complete.
void VEX_DailyRewards::ClaimReward(bool doubled) {
  if (!SaveData::Instance) {
    platform::Log::Error("VEX_DailyRewards: no live save record to claim a reward into");
    return;
  }
  if (currentRewardDay < 0 || static_cast<size_t>(currentRewardDay) >= rewards.size()) {
    platform::Log::Error("VEX_DailyRewards: day ", currentRewardDay, " is not in the calendar of ",
                         rewards.size(), " days");
    return;
  }
  // Must happen before `claimed` is set below: loading later would overwrite the new flag with the
  // saved one, and saving without loading would wipe earlier claims.
  if (!loaded_) LoadOrCreateRecord();
  const int multiplier = doubled ? 2 : 1;
  const size_t r = static_cast<size_t>(currentRewardDay);
  VEX_RewardItem& item = rewards[r];
  // Truncate before doubling: 150.7 pays 150, or 300 doubled.
  const int amount = WholeCoins(item.rewardAmount);
  // WholeCoins can return the int maximum, where a plain doubling would overflow.
  const int paid = multiplier == 2 ? SaveData::SaturatingAdd(amount, amount) : amount;
  if (item.rewardType == RewardType::COINS) {
    SaveData::Instance->AddCoins(paid);
    if (CoinsCounter* counter = CoinsCounter::instance.Get()) counter->StartCounting(paid);
    if (platform::CollectAnimation* flight = coinCollectAnimation.Get()) flight->Play(_quantity);
  } else {
    platform::PreferenceStore& prefs = world().services().preferences;
    // Non-coin prizes are chosen by day index, not by the item's name or amount. Each unlock is a
    // preference set to 1, kept apart from the calendar record.
    if (currentRewardDay == kKtmDay) PreferenceKeys::KTM_RC_125.Set(prefs, 1);
    if (currentRewardDay == kGixxerDay) PreferenceKeys::Suzuki_Gixxer.Set(prefs, 1);
    prefs.Save();
  }
  item.claimed = true;
  // The time below needs a record to go into, and LocalSaveDailyRewardsData would create one only
  // afterwards.
  if (!SaveData::Instance->dailyRewardsData) {
    SaveData::Instance->dailyRewardsData = std::make_shared<VEX_DailyRewardsSaveableData>();
  }
  // The real clock even in debug: the debug clock only decides what is on offer.
  SaveData::Instance->dailyRewardsData->lastRewardClaimTime =
      world().services().clock.LocalNow().ToText();
  LocalSaveDailyRewardsData();
  // This is what stops a second claim of the same day, because ClaimReward itself does not look at
  // isRewardAvailable.
  SetButtons(false, false);
  // currentRewardDay still points at the day just paid, so the panel shows the right prize; a
  // refresh before this call would move it on. The float is for display and exact up to 16777216.
  ShowRewardCollectPanel(static_cast<float>(paid));
  RaiseOnRewardClaim();
}

void VEX_DailyRewards::ShowRewardCollectPanel(float amount) {
  platform::GameObject* panel = rewardCollectPanel.Get();
  if (!panel) {
    platform::Log::Warning("VEX_DailyRewards: there is no reward collect panel to show");
    return;
  }
  panel->SetActive(true);
  if (currentRewardDay < 0 || static_cast<size_t>(currentRewardDay) >= rewards.size()) return;
  const VEX_RewardItem& item = rewards[static_cast<size_t>(currentRewardDay)];
  if (platform::Image* image = ChildComponent<platform::Image>(*panel, "Image Reward")) {
    image->sprite = item.rewardImage;
  }
  if (platform::Text* info = ChildComponent<platform::Text>(*panel, "Text Info")) {
    info->SetText(CollectText(item, amount));
  }
}

void VEX_DailyRewards::RaiseOnRewardClaim() {
  for (size_t i = 0; i < OnRewardClaim.size(); ++i) {
    const platform::ButtonListener& l = OnRewardClaim[i];
    platform::GameObject* target = l.target.Get();
    const platform::ComponentType* type = platform::ComponentType::Find(l.component);
    platform::Component* c = target && type ? target->GetComponent(*type) : nullptr;
    // A listener that cannot be resolved is logged and skipped, so the remaining ones still run.
    if (!c) {
      platform::Log::Error("VEX_DailyRewards: claim listener ", i, " (", l.component, ".", l.method,
                           ") has no target");
      continue;
    }
    // An empty argument text means a call without an argument, so a listener cannot be passed an
    // empty string.
    c->Call(l.method, l.argument.empty() ? platform::MethodArg{} : platform::MethodArg{l.argument});
  }
}

// Passing false does not hide the panel, and the refresh still opens it when a reward is
// available.
void VEX_DailyRewards::ShowDailyRewardsPanel(bool show) {
  CheckForAvailebleReward();
  UpdateUi();
  if (show) {
    if (platform::GameObject* panel = dailyRewardsPanel.Get()) panel->SetActive(true);
  }
}

void VEX_DailyRewards::InitDailyRewards() {
  CheckForAvailebleReward();
  UpdateUi();
}

void VEX_DailyRewards::AdvanceOneDay() {
  // Moves the debug clock whether or not `isDebug` is set, but Now() uses it only in debug. The
  // refresh must follow, as the day on offer is not recomputed by itself.
  debugNowTime = debugNowTime + platform::TimeSpan::FromDays(1);
  CheckForAvailebleReward();
  UpdateUi();
}
