// Magnet: the magnet pickup. The player's car that drives through it switches the coin magnet
// on (saved), with its sound, its message and a buzz; the pickup disappears at once and is
// removed, its message hidden, 2 s later. Coins near the car then fly to it (CoinsScript).
#pragma once

#include "platform/core/Component.h"

class Magnet : public platform::Component {
  STUNT_COMPONENT(Magnet, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<Magnet>& t);
  void OnTriggerEnter(platform::Collider& other) override;
  /// Hides the four messages and removes the pickup.
  void Delay();
};
