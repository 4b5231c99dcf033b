// BalanceLabel: a text label that shows the coin balance of the live record. Screens refresh it
// every frame; the text is rebuilt only when the balance has changed since it was last shown.
#pragma once

#include <string>

#include "persistence/SaveData.h"
#include "platform/ui/Text.h"

class BalanceLabel {
 public:
  void Show(platform::Text* label) {
    if (!label || !SaveData::Instance) return;
    const int coins = SaveData::Instance->Coins;
    if (shown_ && coins == coins_) return;
    label->SetText(std::to_string(coins));
    coins_ = coins;
    shown_ = true;
  }

 private:
  bool shown_ = false;
  int coins_ = 0;
};
