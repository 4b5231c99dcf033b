// MoneyCounterAdd: the reward paid on showing, the count-up routine and the double-coins video.
#include "career/MoneyCounterAdd.h"

#include <string>

#include "ads/MaxAdsManager.h"
#include "ads/VEX_AdsManager.h"
#include "career/LevelManager.h"
#include "game/GameManager.h"
#include "game/ModeNo.h"
#include "game/RunCoinsLink.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "rewards/CoinCount.h"

// Settles a result panel's money as soon as it is shown, then animates it. OnEnable pays the level
// reward and fills addCointList before scheduling ScoreCounter, which starts the AddCoins routine,
// so the payment does not depend on the count finishing. OnFrame, DoubleReward and
// RewardedVideoCompleted handle the optional second payment through the shared totalreward and
// doublecoin. subscribedTo_ pairs the subscription made in OnEnable with its removal in OnDisable.
STUNT_REGISTER_COMPONENT(MoneyCounterAdd, "MoneyCounterAdd")

namespace {
constexpr float kCompleteDelay = 2;
constexpr float kFailedDelay = 1;

}  // namespace

void MoneyCounterAdd::Describe(platform::TypeBuilder<MoneyCounterAdd>& t) {
  // OnEnable schedules ScoreCounter by its string, so the name registered here and the one used
  // there must stay the same.
  t.Method("DoubleReward", &MoneyCounterAdd::DoubleReward)
      .Method("ScoreCounter", &MoneyCounterAdd::ScoreCounter)
      .Method("AddCoins", &MoneyCounterAdd::AddCoins)
      .Method("RewardedVideoCompleted", &MoneyCounterAdd::RewardedVideoCompleted);
}

void MoneyCounterAdd::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("rewradMoneyText", rewradMoneyText);
  v("levelCompleteReward", levelCompleteReward);
  v("complete", complete);
  v("CollectCoins", CollectCoins);
  v("totalreward", totalreward);
  v("addCointList", addCointList);
  v("numOfiteration", numOfiteration);
  v("rate", rate);
  v("tempMoney", tempMoney);
  v("coinsSource", coinsSource);
  v("coinsCountSound", coinsCountSound);
  v("AllButton", AllButton);
  v("LevelNoText", LevelNoText);
  v("doublecoinbtn", doublecoinbtn);
  v("doublecoin", doublecoin);
}

void MoneyCounterAdd::OnEnable() {
  const int mode = SaveData::LiveModeNo();
  // Zeroed first because the mode's coin source may be absent; the panel then counts 0 collected
  // coins and the total equals the level reward.
  CollectCoins = 0;
  if (mode == kDeathRace) {
    if (const RunCoinsLink* run = world().FindFirst<RunCoinsLink>()) CollectCoins = run->RunCoins();
  } else if (const LevelManager* level = LevelManager::instance.Get()) {
    CollectCoins = level->CoinsCOunt;
  }
  totalreward = SaveData::SaturatingAdd(levelCompleteReward, CollectCoins);

  // Only the reward is paid here. Endless coins are already in the balance (each pickup pays
  // at once); the coins a level counted reach it only through the double-coins video.
  if (SaveData::Instance) {
    SaveData::Instance->AddCoins(levelCompleteReward);
    VEX_SaveLoad::SaveProgress();
  } else {
    platform::Log::Warning("No save record: the level reward is not paid !");
  }
  addCointList = {CollectCoins, levelCompleteReward, totalreward};
  world().time().SetTimeScale(1);
  Schedule("ScoreCounter", complete ? kCompleteDelay : kFailedDelay);

  if (platform::Text* number = LevelNoText.Get()) {
    if (mode == kFreeMode || mode == kDeathRace) {
      if (platform::Transform* parent = number->transform().parent()) {
        parent->gameObject().SetActive(false);
      }
    }
    number->SetText(std::to_string(GameManager::Instance().CurrentLevel));
  }

  if (MaxAdsManager* max = MaxAdsManager::Instance.Get()) {
    max->OnRewardedAdCompletedEvent.Add(this, &MoneyCounterAdd::RewardedVideoCompleted);
    // Remembered so that OnDisable removes the handler from this same manager, even if Instance
    // has changed by then.
    subscribedTo_ = max;
  }
}

void MoneyCounterAdd::OnDisable() {
  if (MaxAdsManager* max = subscribedTo_.Get()) {
    max->OnRewardedAdCompletedEvent.Remove(this, &MoneyCounterAdd::RewardedVideoCompleted);
  }
  subscribedTo_ = nullptr;
}

void MoneyCounterAdd::OnFrame() {
  platform::GameObject* button = doublecoinbtn.Get();
  if (!button) return;
  const MaxAdsManager* max = MaxAdsManager::Instance.Get();
  // No method here clears doublecoin, so once used the offer stays hidden when the same panel is
  // shown again.
  const bool offer = !doublecoin && max && max->IsRewardedAdAvailable();
  if (button->activeSelf() != offer) button->SetActive(offer);
}

void MoneyCounterAdd::DoubleReward() {
  const MaxAdsManager* max = MaxAdsManager::Instance.Get();
  if (max && max->IsRewardedAdAvailable()) VEX_AdsManager::ShowRewardedVideo();
  if (platform::GameObject* button = doublecoinbtn.Get()) button->SetActive(false);
  // Set even when no video was ready; otherwise OnFrame would bring the button back as soon as one
  // became available.
  doublecoin = true;
}

void MoneyCounterAdd::ScoreCounter() {
  StartRoutine(AddCoins());
}

platform::Routine MoneyCounterAdd::AddCoins() {
  // The amounts as they were when the count began; showing the panel again sets new ones for
  // its own count.
  const std::vector<int> amounts = addCointList;
  for (size_t i = 0; i < amounts.size(); ++i) {
    // Index 0, the collected coins, gets the short count: at the default rate of 0.05, 3 steps
    // take about 0.15 s, against about 1.5 s for 30.
    numOfiteration = i == 0 ? kCollectedSteps : kSteps;
    co_await CoinCount::Up(amounts[i], numOfiteration, rate, tempMoney, coinsSource,
                           coinsCountSound, [this, i](int value) { SetLabel(i, value); });
  }
  if (platform::GameObject* buttons = AllButton.Get()) buttons->SetActive(true);
  SetLabel(2, totalreward);
  SetLabel(1, levelCompleteReward);
  SetLabel(0, CollectCoins);
  // Comes after the awaited counts, since pausing the listener earlier would silence their ticks.
  platform::AudioListener::SetPause(true);
  addCointList.clear();
}

void MoneyCounterAdd::RewardedVideoCompleted() {
  if (SaveData::Instance) {
    // With 30 coins collected and a level reward of 500, totalreward is 530: OnEnable paid 500,
    // this adds 530, and the total label then reads 1060.
    SaveData::Instance->AddCoins(totalreward);
    VEX_SaveLoad::SaveProgress();
  } else {
    platform::Log::Warning("No save record: the doubled coins are not paid !");
  }
  SetLabel(2, 2 * totalreward);
}

void MoneyCounterAdd::SetLabel(size_t index, int value) {
  // A panel may have fewer than three labels or an unset one; that amount is still counted, just
  // not displayed.
  if (index >= rewradMoneyText.size()) return;
  if (platform::Text* label = rewradMoneyText[index].Get()) label->SetText(std::to_string(value));
}
