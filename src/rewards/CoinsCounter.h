// CoinsCounter: the coin counter of the menu screens. After coins have been granted it counts
// the granted amount up on its label, with a tick per step, and then shows the new balance.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/ui/Text.h"

class CoinsCounter : public platform::Component {
  STUNT_COMPONENT(CoinsCounter, platform::Component)

 public:
  /// Steps of a count.
  static constexpr int kSteps = 30;
  /// Seconds between a grant and the start of its count.
  static constexpr float kCountDelay = 1;

  /// The counter of the screen, from its first frame on.
  static inline platform::Ref<CoinsCounter> instance;

  static void Describe(platform::TypeBuilder<CoinsCounter>& t);
  void Reflect(platform::FieldVisitor& v) override;

  void OnStart() override;

  /// Counts `coins` up, one second from now.
  void StartCounting(int coins);
  /// Starts the count (scheduled by StartCounting).
  void ScoreCounter();
  /// The count: each amount over kSteps steps of `rate` seconds, then the whole balance.
  platform::Routine AddCoins();

  /// Only [0] is used.
  std::vector<platform::Ref<platform::Text>> rewradMoneyText;
  std::vector<int32_t> addCointList;
  int32_t numOfiteration = kSteps;
  /// Seconds between two steps.
  float rate = 0.02f;
  int32_t tempMoney = 0;
  platform::Ref<platform::AudioSource> coinsSource;
  platform::AudioClipRef coinsCountSound;
  /// Kept for the scenes that set it; the count does not read it.
  int32_t totalreward = 0;

 private:
  void SetLabel(int value) const;
};
