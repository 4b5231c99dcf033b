// booster: the panel's cards, the two ways to unlock a booster, equipping, and the coin popup.
#include "rewards/booster.h"

#include "ads/MaxAdsManager.h"
#include "ads/VEX_AdsManager.h"
#include "course/CarboostHandler.h"
#include "menus/VEX_PlayerSelection.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Keeps five booster cards in step with preference keys and moves a booster from locked to
// unlocked, by counted videos or by coins. A video request stores the booster's number in BRI, and
// when the shared completion event arrives RewardFor compares that number to decide which handler
// counts the video. Both unlocking paths hide the fitted visual, mark the booster unlocked, write
// the new selection, then show the new visual and redraw the cards. Booster numbers in names and
// keys start at 1, while vectors, arrays and the selection start at 0.
STUNT_REGISTER_COMPONENT(booster, "booster")

namespace {

// The first two label an equip button; kPurchased replaces the video count on the progress label.
constexpr const char* kEquipped = "EQUIPPED";
constexpr const char* kEquip = "EQUIP";
constexpr const char* kPurchased = "Purchased";

// The colour tag wraps only the number, so rich text shows just the amount in yellow.
std::string EarnedText(int coins) {
  return "You Earn <color=yellow>" + std::to_string(coins) + "</color> Coins";
}

// "2/ 5": the count directly followed by the target's suffix.
std::string ProgressText(int index, int count) {
  // The index is zero-based and must be below kBoosters: index 1 with a count of 2 reads the
  // target 5 and gives "2/ 5".
  return std::to_string(count) + "/ " + std::to_string(booster::kVideoTargets[index]);
}

}  // namespace

void booster::Describe(platform::TypeBuilder<booster>& t) {
  t.Method("Rewardvideoforbooster1", &booster::Rewardvideoforbooster1)
      .Method("Rewardvideoforbooster2", &booster::Rewardvideoforbooster2)
      .Method("Rewardvideoforbooster3", &booster::Rewardvideoforbooster3)
      .Method("Rewardvideoforbooster4", &booster::Rewardvideoforbooster4)
      .Method("Rewardvideoforbooster5", &booster::Rewardvideoforbooster5)
      .Method("rewardforbooster1", &booster::rewardforbooster1)
      .Method("rewardforbooster2", &booster::rewardforbooster2)
      .Method("rewardforbooster3", &booster::rewardforbooster3)
      .Method("rewardforbooster4", &booster::rewardforbooster4)
      .Method("rewardforbooster5", &booster::rewardforbooster5)
      .Method("BuyBoost", &booster::BuyBoost)
      .Method("selectedbooster", &booster::selectedbooster)
      .Method("check", &booster::check)
      .Method("AddCoinReward", &booster::AddCoinReward);
}

void booster::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("Congratulation", Congratulation);
  v("CongratulationText", CongratulationText);
  v("locker", locker);
  v("Lockimages", Lockimages);
  v("EquipButtons", EquipButtons);
  v("BoosterText", BoosterText);
  v("WatchBtn", WatchBtn);
  v("CoinBtn", CoinBtn);
  v("nocoinsdialogue", nocoinsdialogue);
}

booster::booster() {
  // Keys are numbered from 1 and the vectors from 0, so unlockedKeys_[0] holds the key of booster
  // 1.
  for (int i = 0; i < kBoosters; ++i) {
    unlockedKeys_.push_back(PreferenceKeys::BoosterUnlocked(i + 1));
    videoKeys_.push_back(PreferenceKeys::BoosterVideos(i + 1));
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void booster::OnEnable() {
  if (MaxAdsManager* max = MaxAdsManager::Instance.Get()) {
    // The event does not say which booster a video was for, so all five handlers listen and the
    // BRI test in RewardFor lets at most one act.
    max->OnRewardedAdCompletedEvent.Add(this, &booster::rewardforbooster1);
    max->OnRewardedAdCompletedEvent.Add(this, &booster::rewardforbooster2);
    max->OnRewardedAdCompletedEvent.Add(this, &booster::rewardforbooster3);
    max->OnRewardedAdCompletedEvent.Add(this, &booster::rewardforbooster4);
    max->OnRewardedAdCompletedEvent.Add(this, &booster::rewardforbooster5);
    // Remembers the manager that received the handlers, so OnDisable removes them from that same
    // one even if Instance has changed by then. It is not set when no manager exists.
    subscribed_ = max;
  }
  // Writing the counts on each enable also replaces a leftover "Purchased" label; booster 1 would
  // then read "0/ 3".
  for (int i = 0; i < kBoosters; ++i) SetProgress(i, GetInt(videoKeys_[i]));
  check();
}

void booster::OnDisable() {
  if (MaxAdsManager* max = subscribed_.Get()) {
    max->OnRewardedAdCompletedEvent.Remove(this, &booster::rewardforbooster1);
    max->OnRewardedAdCompletedEvent.Remove(this, &booster::rewardforbooster2);
    max->OnRewardedAdCompletedEvent.Remove(this, &booster::rewardforbooster3);
    max->OnRewardedAdCompletedEvent.Remove(this, &booster::rewardforbooster4);
    max->OnRewardedAdCompletedEvent.Remove(this, &booster::rewardforbooster5);
  }
  subscribed_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The cards.

void booster::check() {
  const int selected = GetInt(PreferenceKeys::SelectedBoosterOfLabel);
  const int cards = static_cast<int>(locker.size());
  // Cards past the fifth have no key in unlockedKeys_, so they are reported and the loop below
  // stops at whichever limit comes first.
  if (cards > kBoosters) {
    platform::Log::Error("booster: locker has ", cards, " cards; only the first ", kBoosters,
                         " are boosters");
  }
  for (int i = 0; i < cards && i < kBoosters; ++i) {
    if (GetInt(unlockedKeys_[i]) == 1) {
      SetCardButton(i, true);
      // An unlocked card loses its watch and coin buttons altogether. The locked branch only makes
      // them clickable and does not reactivate them, so a key set back to 0 would not bring hidden
      // buttons back.
      if (i < static_cast<int>(WatchBtn.size()) && WatchBtn[i]) {
        WatchBtn[i]->gameObject().SetActive(false);
      }
      if (i < static_cast<int>(CoinBtn.size()) && CoinBtn[i]) {
        CoinBtn[i]->gameObject().SetActive(false);
      }
      Show(EquipButtons, i, true);
      Show(Lockimages, i, false);
      platform::GameObject* equip =
          i < static_cast<int>(EquipButtons.size()) ? EquipButtons[i].Get() : nullptr;
      // The child count is tested first because GetChild(0) needs a first child to return.
      platform::Transform* label =
          equip && equip->transform().childCount() > 0 ? equip->transform().GetChild(0) : nullptr;
      platform::Text* text = label ? label->gameObject().GetComponent<platform::Text>() : nullptr;
      if (text) {
        // At most one card can match the selection. The value for no booster is 5, which no card
        // index reaches, so each unlocked card then reads EQUIP.
        text->SetText(i == selected ? kEquipped : kEquip);
      } else if (equip) {
        platform::Log::Error("booster: equip button ", i, " has no label in its first child");
      }
    } else {
      SetCardButton(i, false);
      SetButton(WatchBtn, i, true);
      SetButton(CoinBtn, i, true);
      Show(Lockimages, i, true);
      Show(EquipButtons, i, false);
    }
  }
}

void booster::selectedbooster(int currentbooster) {
  // Only the boosters and "none" have an effect on the player's car; anything else would
  // leave it without one.
  if (currentbooster < 0 || currentbooster > kNoBooster) {
    platform::Log::Error("booster: selectedbooster ", currentbooster, " is not a booster");
    return;
  }
  // Only the key is written here; the cards are not redrawn until check() runs.
  SetInt(PreferenceKeys::SelectedBooster, currentbooster);
}

// ---------------------------------------------------------------------------------------------
// Unlocking by videos.

void booster::RequestVideo(int k) {
  const MaxAdsManager* max = MaxAdsManager::Instance.Get();
  // Leaving before BRI is written keeps the previous request's number when no video is ready.
  if (!max || !max->IsRewardedAdAvailable()) return;
  // BRI has to be stored before the video is shown, since RewardFor reads it on completion to find
  // the booster.
  SetInt(PreferenceKeys::BRI, k);
  VEX_AdsManager::ShowRewardedVideo();
}

void booster::RewardFor(int k) {
  // One completed video calls this once for each of the five numbers. With BRI at 2 only k = 2
  // goes on, so the video is counted once and its coins are paid once.
  if (GetInt(PreferenceKeys::BRI) != k) return;
  const int index = k - 1;
  const int count = GetInt(videoKeys_[index]) + 1;
  // The count is stored after each video, so partial progress is kept in the preferences between
  // visits to the panel.
  SetInt(videoKeys_[index], count);
  SetProgress(index, count);
  // Same as reaching the target: for booster 1, with a target of 3, counts 1 and 2 stop here and 3
  // unlocks it.
  if (count > kVideoTargets[index] - 1) {
    // Must run before SelectedBooster changes, because the visual to hide is looked up from that
    // key. Afterwards the old visual would stay on the car.
    ShowDisplayedVisual(false);
    Unlock(index);
    // Counting starts again from zero; the label tells the purchase until the next enable.
    SetInt(videoKeys_[index], 0);
    if (index < static_cast<int>(BoosterText.size()) && BoosterText[index]) {
      BoosterText[index]->SetText(kPurchased);
    }
    SetInt(PreferenceKeys::SelectedBooster, index);
    ShowDisplayedVisual(true);
    // Runs after the keys are written because it draws the cards from them; it is also what hides
    // the watch and coin buttons.
    check();
  }
  // Outside the branch above, so the video that completes an unlock pays its coins too.
  AddCoinReward();
}

void booster::AddCoinReward() {
  // Without a save record nothing is paid, and the popup stays closed so that it does not announce
  // coins the player did not get.
  if (!SaveData::Instance) {
    platform::Log::Error("booster: no save record to pay the video's coins into");
    return;
  }
  SaveData::Instance->AddCoins(kVideoCoins);
  VEX_SaveLoad::SaveProgress();
  if (platform::Text* text = CongratulationText.Get()) text->SetText(EarnedText(kVideoCoins));
  if (platform::GameObject* popup = Congratulation.Get()) popup->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Unlocking by coins.

void booster::BuyBoost(int price) {
  if (!SaveData::Instance) {
    platform::Log::Error("booster: no save record to pay ", price, " coins from");
    return;
  }
  SaveData& save = *SaveData::Instance;
  // With 40000 coins a price of 40000 opens the dialogue; with 40001 the purchase goes through and
  // leaves 1.
  if (save.Coins <= price) {
    if (platform::GameObject* popup = nocoinsdialogue.Get()) popup->SetActive(true);
    return;
  }
  ShowDisplayedVisual(false);
  int index = -1;
  // The price is the only thing that identifies the booster: 60000 finds index 2. The prices must
  // stay distinct, because with two equal ones the later booster would win.
  for (int i = 0; i < kBoosters; ++i) {
    if (kPrices[i] == price) index = i;
  }
  if (index >= 0) {
    save.Coins -= price;
    VEX_SaveLoad::SaveProgress();
    Unlock(index);
    SetInt(PreferenceKeys::SelectedBooster, index);
    check();
  } else {
    // An unknown price costs nothing and changes no key, so the visual hidden above is simply
    // shown again below.
    platform::Log::Error("booster: no booster costs ", price, " coins");
  }
  ShowDisplayedVisual(true);
}

// ---------------------------------------------------------------------------------------------
// Helpers.

void booster::Unlock(int index) {
  // Needs an index from 0 to 4, since unlockedKeys_ is read without a check. SelectedBooster is
  // not touched here; both callers write it afterwards.
  SetCardButton(index, true);
  SetButton(WatchBtn, index, false);
  SetButton(CoinBtn, index, false);
  SetInt(PreferenceKeys::Unlockedbooster, 1);
  SetInt(unlockedKeys_[index], 1);
}

void booster::ShowDisplayedVisual(bool on) {
  CarboostHandler* showcase = CarboostHandler::instance.Get();
  if (!showcase) return;
  // The visual follows the key's value at the moment of the call, so callers hide before writing
  // the selection and show after it.
  const int visual = GetInt(PreferenceKeys::SelectedBooster);
  if (platform::GameObject* object = showcase->BoosterVisual(VEX_PlayerSelection::CARID, visual)) {
    object->SetActive(on);
  }
}

void booster::SetProgress(int index, int count) {
  if (index < static_cast<int>(BoosterText.size()) && BoosterText[index]) {
    BoosterText[index]->SetText(ProgressText(index, count));
  } else {
    platform::Log::Error("booster: no BoosterText for booster ", index + 1);
  }
}

void booster::SetCardButton(int index, bool interactable) {
  // A list that is too short and an empty reference both end as null and are logged below.
  platform::GameObject* card =
      index < static_cast<int>(locker.size()) ? locker[index].Get() : nullptr;
  platform::Button* button = card ? card->GetComponent<platform::Button>() : nullptr;
  if (button) {
    button->interactable = interactable;
  } else {
    platform::Log::Error("booster: card ", index, " has no button");
  }
}

void booster::SetButton(const std::vector<platform::Ref<platform::Button>>& buttons, int index,
                        bool interactable) {
  // The size is tested before the element is read, so a list filled only in part in the scene is
  // logged instead of read past its end. Negative indexes are not tested; callers count from 0.
  if (index < static_cast<int>(buttons.size()) && buttons[index]) {
    buttons[index]->interactable = interactable;
  } else {
    platform::Log::Error("booster: no button for booster ", index + 1);
  }
}

void booster::Show(const std::vector<platform::Ref<platform::GameObject>>& objects, int index,
                   bool on) {
  if (index < static_cast<int>(objects.size()) && objects[index]) {
    objects[index]->SetActive(on);
  } else {
    platform::Log::Error("booster: no object for booster ", index + 1);
  }
}

int booster::GetInt(const PreferenceKeys::Key<int>& key) const {
  return key.Get(world().services().preferences);
}

void booster::SetInt(const PreferenceKeys::Key<int>& key, int value) {
  key.Set(world().services().preferences, value);
}
