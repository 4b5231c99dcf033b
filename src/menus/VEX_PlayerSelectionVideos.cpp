// VEX_PlayerSelection: the video requests and the five completion handlers that pay them.
#include "ads/MaxAdsManager.h"
#include "ads/VEX_AdsManager.h"
#include "menus/VEX_MainMenu.h"
#include "menus/VEX_PlayerSelection.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "rewards/TimedUnlock.h"

namespace {

// "IDis" while this screen's gift-box video is pending, and once it has paid.
constexpr int kGiftBoxPending = 9;
constexpr int kGiftBoxPaid = 2;
// "VideoIndex" values.
constexpr int kCoinOrCounterVideo = 1;
constexpr int kCounterVideo = 2;
constexpr int kSecondCarVideo = 3;
// "Trycallback" while the try video is pending.
constexpr int kTryPending = 5;
// The try cooldown's unlock status that asks for a cooldown.
constexpr int kCooldownRequested = 2;
// The redraw after a video waits for the ad to have closed.
constexpr float kRedrawDelay = 0.5f;

std::string EarnedText(int coins) {
  return "You Earn <color=yellow>" + std::to_string(coins) + "</color> Coins";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Video requests.

bool VEX_PlayerSelection::RewardedAdAvailable() const {
  // With no ads manager present the answer is false, so the request methods below leave their
  // markers untouched.
  const MaxAdsManager* max = MaxAdsManager::Instance.Get();
  return max && max->IsRewardedAdAvailable();
}

// Checks availability once more, right before asking. The button methods ignore the result because
// they have already made the same test.
bool VEX_PlayerSelection::RequestVideo() {
  if (!RewardedAdAvailable()) return false;
  VEX_AdsManager::ShowRewardedVideo();
  return true;
}

void VEX_PlayerSelection::AddCoins(bool players) {
  // Tested before the marker is stored. A marker left behind without a video would be paid by the
  // next completed video, whichever button had asked for it.
  if (!RewardedAdAvailable()) return;
  SetInt(PreferenceKeys::VideoIndex, kCoinOrCounterVideo);
  // Decides which branch RewardedVideoCompleted takes: true lowers the shown car's counter, false
  // unlocks the second car or, once that is unlocked, pays coins.
  _isPlayersVideo = players;
  RequestVideo();
}

void VEX_PlayerSelection::unlockcarviavideocount() {
  if (!RewardedAdAvailable()) return;
  // Replaces any value still held in VideoIndex, so the coin branch and rewardforcar2, which look
  // for 1 and 3, stay idle for this video.
  SetInt(PreferenceKeys::VideoIndex, kCounterVideo);
  _isPlayersVideo = false;
  RequestVideo();
}

void VEX_PlayerSelection::unlockcar2() {
  if (!RewardedAdAvailable()) return;
  SetInt(PreferenceKeys::VideoIndex, kSecondCarVideo);
  _isPlayersVideo = false;
  RequestVideo();
}

void VEX_PlayerSelection::AddCoinsForCounter() {
  if (!RewardedAdAvailable()) return;
  SetInt(PreferenceKeys::IDis, kGiftBoxPending);
  _isPlayersVideo = false;
  RequestVideo();
}

void VEX_PlayerSelection::showrewardedadfortry() {
  if (!RewardedAdAvailable()) return;
  SetInt(PreferenceKeys::Trycallback, kTryPending);
  RequestVideo();
}

// ---------------------------------------------------------------------------------------------
// Completion handlers. Every one runs after every completed video while the screen is enabled.

void VEX_PlayerSelection::RewardedVideoCompleted() {
  // Without a save nothing is paid and both markers stay as they are.
  if (!SaveData::Instance) return;
  SaveData& save = *SaveData::Instance;
  // The gift box has its own key, so this block and the VideoIndex part below are decided
  // independently.
  if (GetInt(PreferenceKeys::IDis) == kGiftBoxPending) {
    const int counter = GetInt(PreferenceKeys::RewardCounter);
    // The remainder picks every third step: counters 0 and 1 pay the base grant and move to 1 and
    // 2, while 2 pays the bonus too and restarts at 0.
    const bool bonus = counter % 3 == 2;
    // The main menu's gift-box grant: 300, and 400 more on every third video.
    const int grant =
        bonus ? VEX_MainMenu::AdReward + VEX_MainMenu::AdBonusReward : VEX_MainMenu::AdReward;
    const int next = bonus ? 0 : counter + 1;
    SetInt(PreferenceKeys::RewardCounter, next);
    SetInt(PreferenceKeys::RewardMoney, grant);
    RelabelRewardCounter();
    save.AddCoins(grant);
    VEX_SaveLoad::SaveProgress();
    if (platform::Text* text = Selection_UI.CongratulationText.Get()) {
      // The popup names the base grant and the bonus separately, although the balance received
      // their sum in one call.
      std::string message = EarnedText(VEX_MainMenu::AdReward);
      if (bonus) {
        message += "<br>+<br><color=green>" + std::to_string(VEX_MainMenu::AdBonusReward) +
                   "</color> Extra Reward";
      }
      text->SetText(std::move(message));
    }
    Show(Selection_UI.Congratulation, true);
    // Leaving the pending value is what stops the next completed video from paying this grant
    // again.
    SetInt(PreferenceKeys::IDis, kGiftBoxPaid);
  }

  if (GetInt(PreferenceKeys::VideoIndex) != kCoinOrCounterVideo) return;
  // Cleared before paying, so one request is settled once whichever branch follows.
  SetInt(PreferenceKeys::VideoIndex, 0);
  if (_isPlayersVideo) {
    LowerCurrentCarCount();
  } else if (!SavedLocked(kSecondCar)) {
    save.AddCoins(kCoinVideoReward);
    VEX_SaveLoad::SaveProgress();
    // The popup tells this grant, not whatever it told last.
    if (platform::Text* text = Selection_UI.CongratulationText.Get()) {
      text->SetText(EarnedText(kCoinVideoReward));
    }
    Show(Selection_UI.Congratulation, true);
    // Only coins changed here, so the redraw of the car at the end is skipped.
    return;
  } else {
    UnlockCar(kSecondCar);
    // UnlockCar changes the save in memory only; this call writes it.
    VEX_SaveLoad::SaveProgress();
  }
  Schedule("GetPlayerInfo", kRedrawDelay);
}

void VEX_PlayerSelection::rewardforcar2() {
  if (GetInt(PreferenceKeys::VideoIndex) != kSecondCarVideo) return;
  // Cleared before the checks below, so a video that finds the car already unlocked does not leave
  // its request pending.
  SetInt(PreferenceKeys::VideoIndex, 0);
  // SavedCar is tested as well because SavedLocked is true for a missing car, which would
  // otherwise pass as one to unlock.
  if (!SaveData::Instance || !SavedLocked(kSecondCar) || !SavedCar(kSecondCar)) return;
  UnlockCar(kSecondCar);
  VEX_SaveLoad::SaveProgress();
  Schedule("GetPlayerInfo", kRedrawDelay);
}

void VEX_PlayerSelection::rewardforcoins500() {
  if (!SaveData::Instance) return;
  platform::PreferenceStore& prefs = world().services().preferences;
  // A missing counter counts as step 0. From there the stored pairs of amount and next counter run
  // 300 and 1, 300 and 2, 500 and 0, then repeat.
  if (!PreferenceKeys::RewardCounter.IsSet(prefs)) {
    PreferenceKeys::RewardCounter.Set(prefs, 1);
    PreferenceKeys::RewardMoney.Set(prefs, kCycleReward);
  } else {
    const int counter = PreferenceKeys::RewardCounter.Get(prefs);
    if (counter % 3 == 2) {
      PreferenceKeys::RewardMoney.Set(prefs, kCycleBonusReward);
      PreferenceKeys::RewardCounter.Set(prefs, 0);
    } else {
      PreferenceKeys::RewardMoney.Set(prefs, kCycleReward);
      PreferenceKeys::RewardCounter.Set(prefs, counter + 1);
    }
  }
  SaveData::Instance->AddCoins(PreferenceKeys::RewardMoneyOfGiftBox.Get(prefs));
  VEX_SaveLoad::SaveProgress();
  ShowBalance();
}

void VEX_PlayerSelection::rewardforcarunlock() {
  LowerCurrentCarCount();
  Schedule("GetPlayerInfo", kRedrawDelay);
}

void VEX_PlayerSelection::trybutton() {
  // Videos asked for by the other buttons end here, since only showrewardedadfortry stores this
  // value.
  if (GetInt(PreferenceKeys::Trycallback) != kTryPending) return;
  SetInt(tryUnlockStatus_, kCooldownRequested);
  SetInt(tryRunTimer_, kCooldownRunning);
  StartTryCooldown();
  if (current >= 0 && current < static_cast<int>(Players.size())) {
    // This handler is subscribed last, after rewardforcarunlock has lowered the count. A car at 5
    // goes to 4 and then to 12 within the same video, so the full count is what remains.
    Players[current].VideoCount = kTryVideoCount;
  }
  if (PlayerStats* saved = SavedCar(current)) {
    // The saved count is set to the same value as the catalogue's, keeping the two in step.
    saved->WatchVideoCount = kTryVideoCount;
    VEX_SaveLoad::SaveProgress();
  }
  SetInt(PreferenceKeys::Trycallback, 0);
  PlayLevel();
}

void VEX_PlayerSelection::StartTryCooldown() {
  platform::GameObject* timer = timerobject.Get();
  if (!timer) {
    platform::Log::Error("VEX_PlayerSelection: no timerobject for the try cooldown");
    return;
  }
  if (TimedUnlock* cooldown = timer->GetComponent<TimedUnlock>()) {
    // The flag is set while the object may still be inactive, so it is already in place when
    // SetActive shows the timer.
    cooldown->RunTimmer = true;
  } else {
    platform::Log::Error("VEX_PlayerSelection: timerobject has no TimedUnlock");
  }
  timer->SetActive(true);
}

// Lowers the catalogue's count and copies it over the saved one, so the catalogue's value wins if
// they differ. Going from 3 to 2 only saves; going from 1 to 0 also unlocks the car.
void VEX_PlayerSelection::LowerCurrentCarCount() {
  if (current < 0 || current >= static_cast<int>(Players.size())) return;
  PlayerAttributes& car = Players[current];
  car.VideoCount -= 1;
  PlayerStats* saved = SavedCar(current);
  if (saved) saved->WatchVideoCount = car.VideoCount;
  // Without a save the catalogue count has still dropped, but nothing is written and the car is
  // not unlocked.
  if (!SaveData::Instance) return;
  VEX_SaveLoad::SaveProgress();
  if (car.VideoCount == 0) {
    UnlockCar(current);
    // A second write is needed because the first one ran before the lock was cleared.
    VEX_SaveLoad::SaveProgress();
  }
}
