// CoinsCounter: the scheduled count-up and the balance shown at its end.
#include "rewards/CoinsCounter.h"

#include <string>

#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "rewards/CoinCount.h"

// Shows a grant of coins on a menu label. StartCounting stores the amount and schedules
// ScoreCounter, which starts the AddCoins routine. That has CoinCount::Up put the growing number
// on the label and then shows the saved balance. The coins must already be in the save record, as
// nothing here adds them to it.
STUNT_REGISTER_COMPONENT(CoinsCounter, "CoinsCounter")

namespace {
const bool g_coinsCounterRegistered =
    platform::ProcessStatics::Register("CoinsCounter", [] { CoinsCounter::instance = nullptr; });
}  // namespace

void CoinsCounter::Describe(platform::TypeBuilder<CoinsCounter>& t) {
  (void)g_coinsCounterRegistered;
  // Schedule is given ScoreCounter by this name, so the string here and the one in StartCounting
  // must match.
  t.Method("StartCounting", &CoinsCounter::StartCounting)
      .Method("ScoreCounter", &CoinsCounter::ScoreCounter)
      .Method("AddCoins", &CoinsCounter::AddCoins);
}

void CoinsCounter::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("rewradMoneyText", rewradMoneyText);
  v("addCointList", addCointList);
  v("numOfiteration", numOfiteration);
  v("rate", rate);
  v("tempMoney", tempMoney);
  v("coinsSource", coinsSource);
  v("coinsCountSound", coinsCountSound);
  v("totalreward", totalreward);
}

void CoinsCounter::OnStart() {
  instance = this;
}

void CoinsCounter::StartCounting(int coins) {
  addCointList.assign(1, coins);
  Schedule("ScoreCounter", kCountDelay);
}

void CoinsCounter::ScoreCounter() {
  StartRoutine(AddCoins());
}

platform::Routine CoinsCounter::AddCoins() {
  // The amounts as they were when the count began; a grant during the count sets its own.
  const std::vector<int32_t> amounts = addCointList;
  for (const int32_t amount : amounts) {
    // Overrides a value set in the scene; 30 steps at the default rate of 0.02 s take 0.6 s.
    numOfiteration = kSteps;
    co_await CoinCount::Up(amount, numOfiteration, rate, tempMoney, coinsSource, coinsCountSound,
                           [this](int value) { SetLabel(value); });
  }
  // Without a save record the label stays on the last amount counted.
  if (SaveData::Instance) SetLabel(SaveData::Instance->Coins);
  addCointList.clear();
}

void CoinsCounter::SetLabel(int value) const {
  if (rewradMoneyText.empty()) {
    platform::Log::Warning("CoinsCounter: there is no label to count on");
    return;
  }
  if (platform::Text* label = rewradMoneyText[0].Get()) label->SetText(std::to_string(value));
}
