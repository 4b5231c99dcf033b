// CoinsStoreManager: video requests, the 100 coins of every video, completing a pack, and the
// pack's cooldown.
#include "rewards/CoinsStoreManager.h"

#include <limits>
#include <string>

#include "ads/MaxAdsManager.h"
#include "ads/VEX_AdsManager.h"
#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "rewards/CoinCount.h"
#include "rewards/CoinsCounter.h"
#include "rewards/Helper.h"
#include "rewards/TimedUnlock.h"

// Pays coins for rewarded videos and runs the four packs that a number of videos completes.
// AddRewardCoins asks for a video and notes the pack; the ads manager's completion event then
// calls RewardVideoCompleted, which pays the video's coins and raises the pack's counter. When the
// counter reaches the pack's target, CompletePack pays the price, shows the congratulation and
// starts the cooldown on the pack's TimedUnlock. The counters live in GameManager and the coins in
// SaveData, while the Countdowns routine started in OnEnable writes the remaining times once a
// second.
STUNT_REGISTER_COMPONENT(CoinsStoreManager, "CoinsStoreManager")

namespace {
constexpr std::array<const char*, CoinsStoreManager::kPacks> kPackNames = {"A", "B", "C", "D"};
// Seconds between two steps of the popup's count.
constexpr float kCountRate = 0.02f;
}  // namespace

void CoinsStoreManager::Describe(platform::TypeBuilder<CoinsStoreManager>& t) {
  // Delay has to be listed, since AddRewardCoins schedules it by this name.
  t.Method("AddRewardCoins", &CoinsStoreManager::AddRewardCoins)
      .Method("RewardVideoCompleted", &CoinsStoreManager::RewardVideoCompleted)
      .Method("Delay", &CoinsStoreManager::Delay);
}

void CoinsStoreManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("CoinsText", CoinsText);
  v("VideoCountText", VideoCountText);
  v("TotalVideos", TotalVideos);
  v("PackPrice", PackPrice);
  v("NoVideoPanel", NoVideoPanel);
  v("Congratulation", Congratulation);
  v("CoinPopPosition", CoinPopPosition);
  v("quantity", quantity);
  v("timerobject1", timerobject1);
  v("timerobject2", timerobject2);
  v("timerobject3", timerobject3);
  v("timerobject4", timerobject4);
  v("CongratulationText", CongratulationText);
  v("coinCollectAnimation", coinCollectAnimation);
  v("coinsSource", coinsSource);
  v("coinsCountSound", coinsCountSound);
  v.Runtime("CoinPackNbr", CoinPackNbr);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void CoinsStoreManager::OnEnable() {
  if (MaxAdsManager* max = MaxAdsManager::Instance.Get()) {
    max->OnRewardedAdCompletedEvent.Add(this, &CoinsStoreManager::RewardVideoCompleted);
    // Remembered so that OnDisable unsubscribes from this same manager, even if `Instance` has
    // changed by then.
    subscribed_ = max;
  }
  StartRoutine(Countdowns());
}

void CoinsStoreManager::OnDisable() {
  if (MaxAdsManager* max = subscribed_.Get()) {
    max->OnRewardedAdCompletedEvent.Remove(this, &CoinsStoreManager::RewardVideoCompleted);
  }
  subscribed_ = nullptr;
}

void CoinsStoreManager::OnStart() {
  const GameManager& game = GameManager::Instance();
  SetCount(0, game._videosCount1);
  SetCount(1, game._videosCount2);
  SetCount(2, game._videosCount3);
  if (platform::Text* text = CoinsText.Get(); text && SaveData::Instance) {
    text->SetText(std::to_string(SaveData::Instance->Coins));
  }
}

// ---------------------------------------------------------------------------------------------
// Videos.

void CoinsStoreManager::AddRewardCoins(int PackNbr) {
  const MaxAdsManager* max = MaxAdsManager::Instance.Get();
  if (!max || !max->IsRewardedAdAvailable()) {
    // Drops a Delay still waiting from an earlier request, which would otherwise hide the popup
    // too soon for this one.
    CancelScheduled();
    if (platform::GameObject* popup = NoVideoPanel.Get()) popup->SetActive(true);
    Schedule("Delay", kNoVideoSeconds);
    return;
  }
  VEX_AdsManager::ShowRewardedVideo();
  CoinPackNbr = PackNbr;
}

void CoinsStoreManager::Delay() {
  if (platform::GameObject* popup = NoVideoPanel.Get()) popup->SetActive(false);
}

void CoinsStoreManager::RewardVideoCompleted() {
  // Without a record neither the coins nor the pack's count move. This check also covers
  // CompletePack, which uses the record without asking again.
  if (!SaveData::Instance) {
    platform::Log::Error("CoinsStoreManager: no save record to pay the video's coins into");
    return;
  }
  SaveData::Instance->AddCoins(kVideoCoins);
  VEX_SaveLoad::SaveProgress();
  const int pack = CoinPackNbr;
  int* counter = Counter(pack);
  // The video's coins are paid by now whatever the pack is; a number outside 0 to 3 only goes
  // uncounted. Past this point `pack` is a valid index into kPackNames, and the counter stops at
  // the largest int instead of overflowing.
  if (!counter) return;
  *counter = *counter < std::numeric_limits<int>::max() ? *counter + 1 : *counter;
  // With no target the count still grows and is shown, but the pack cannot complete.
  if (pack >= static_cast<int>(TotalVideos.size())) {
    platform::Log::Error("CoinsStoreManager: pack ", kPackNames[pack], " has no video target");
    SetCount(pack, *counter);
    return;
  }
  // Packs C and D share their counter, so it can pass one pack's target on the other's
  // videos; a pack completes as soon as its count is reached, not only when it is hit exactly.
  if (*counter >= TotalVideos[pack]) {
    platform::Log::Info(kPackNames[pack]);
    CompletePack(pack);
    *counter = 0;
  } else {
    SetCount(pack, *counter);
  }
}

int* CoinsStoreManager::Counter(int pack) {
  GameManager& game = GameManager::Instance();
  switch (pack) {
    case 0:
      return &game._videosCount1;
    case 1:
      return &game._videosCount2;
    // Packs C and D both land on the third counter. With targets of, say, 3 for C and 5 for D,
    // four D videos followed by one C video make 5, which completes C and takes the count back to
    // 0 for both.
    case 2:
    case 3:
      return &game._videosCount3;
    default:
      return nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// A completed pack.

void CoinsStoreManager::CompletePack(int pack) {
  // A pack without a price is logged and pays 0, but the congratulation and the cooldown still
  // follow.
  const int amount = pack < static_cast<int>(PackPrice.size()) ? PackPrice[pack] : 0;
  if (pack >= static_cast<int>(PackPrice.size())) {
    platform::Log::Error("CoinsStoreManager: pack ", kPackNames[pack], " has no price");
  }
  if (platform::GameObject* pop = CoinPopPosition.Get()) pop->SetActive(true);
  // Comes on top of the kVideoCoins already paid for the video that completed the pack.
  SaveData::Instance->AddCoins(amount);
  VEX_SaveLoad::SaveProgress();
  if (platform::GameObject* popup = Congratulation.Get()) popup->SetActive(true);
  StartRoutine(CountUp(amount));
  if (platform::CollectAnimation* fly = coinCollectAnimation.Get()) fly->Play(quantity);
  // Only the label is set here; the caller zeroes the counter itself after this returns.
  SetCount(pack, 0);
  StartCooldown(pack);
}

void CoinsStoreManager::StartCooldown(int pack) {
  TimedUnlock* timer = Timer(pack);
  if (!timer) return;
  platform::PreferenceStore& prefs = world().services().preferences;
  prefs.SetInt(timer->unlockPrefString, 2);
  prefs.SetInt(timer->RunTimmerBoolValue, 1);
  // Has to be set before ShowCountdown below, which writes nothing while `RunTimmer` is false.
  timer->RunTimmer = true;
  platform::GameObject* offer = timer->RewardPannel.Get();
  platform::Button* button = offer ? offer->GetComponent<platform::Button>() : nullptr;
  // A missing button is logged, and the cooldown runs all the same.
  if (!button) {
    platform::Log::Error("CoinsStoreManager: pack ", kPackNames[pack],
                         " has no button on its timer's RewardPannel");
  }
  // Pack A greys its button out before its timer starts, the others after.
  if (button && pack == 0) button->interactable = false;
  timer->gameObject().SetActive(true);
  if (button && pack != 0) button->interactable = false;
  // Writes the time at once; otherwise the label would wait up to a second for the Countdowns
  // loop.
  ShowCountdown(pack);
}

platform::Routine CoinsStoreManager::CountUp(int amount) {
  // Lives in this routine's frame, which waits for Up to end and so outlasts the reference Up
  // holds.
  int shown = 0;
  platform::Text* label = CongratulationText.Get();
  co_await CoinCount::Up(amount, CoinsCounter::kSteps, kCountRate, shown, coinsSource,
                         coinsCountSound, [label](int value) {
                           if (label) label->SetText("+" + std::to_string(value));
                         });
}

// ---------------------------------------------------------------------------------------------
// The timers.

platform::GameObject* CoinsStoreManager::TimerObject(int pack) const {
  switch (pack) {
    case 0:
      return timerobject1.Get();
    case 1:
      return timerobject2.Get();
    case 2:
      return timerobject3.Get();
    case 3:
      return timerobject4.Get();
    default:
      return nullptr;
  }
}

TimedUnlock* CoinsStoreManager::Timer(int pack) const {
  platform::GameObject* object = TimerObject(pack);
  TimedUnlock* timer = object ? object->GetComponent<TimedUnlock>() : nullptr;
  // A missing object and a missing component are reported alike, so callers need only test for
  // null.
  if (!timer) {
    platform::Log::Error("CoinsStoreManager: pack ",
                         pack >= 0 && pack < kPacks ? kPackNames[pack] : "?",
                         " has no timer object with a cooldown timer");
  }
  return timer;
}

void CoinsStoreManager::ShowCountdown(int pack) const {
  // Uses TimerObject rather than Timer, as Timer logs an error for a missing one and this runs for
  // each pack every second.
  const platform::GameObject* object = TimerObject(pack);
  if (!object || !object->activeInHierarchy()) return;
  const TimedUnlock* timer = object->GetComponent<TimedUnlock>();
  platform::Text* label = timer ? timer->timerTextComponent.Get() : nullptr;
  if (!label || !timer->RunTimmer) return;
  platform::TimeSpan left = timer->dateTime - world().services().clock.LocalNow();
  // An end time already past would give a negative span; it shows as zero instead.
  if (left.Ticks() < 0) left = platform::TimeSpan(0);
  label->SetText(Helper::FormatText(kCountdownText, Helper::ClockText(left)));
}

platform::Routine CoinsStoreManager::Countdowns() {
  // The timer objects start shown so that a stored cooldown resumes when the store opens. Once
  // they have all been enabled, one whose cooldown is not running (ended, or the first timer
  // ever shown) has nothing to show; it hides before the frame is drawn.
  co_await platform::EndOfFrame();
  for (int pack = 0; pack < kPacks; ++pack) {
    TimedUnlock* timer = Timer(pack);
    if (timer && !timer->RunTimmer) timer->gameObject().SetActive(false);
  }
  for (;;) {
    for (int pack = 0; pack < kPacks; ++pack) ShowCountdown(pack);
    co_await platform::RealSeconds(1);
  }
}

void CoinsStoreManager::SetCount(int pack, int count) {
  // Checked before the access, so a number out of range or an empty label is logged and skipped,
  // with "?" for a pack outside the name array.
  if (pack < 0 || pack >= static_cast<int>(VideoCountText.size()) || !VideoCountText[pack]) {
    platform::Log::Error("CoinsStoreManager: no VideoCountText for pack ",
                         pack >= 0 && pack < kPacks ? kPackNames[pack] : "?");
    return;
  }
  VideoCountText[pack]->SetText(std::to_string(count));
}
