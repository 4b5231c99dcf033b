// PlayerAttributes: a car of the car-selection catalogue, authored in the scene: its name (the
// key into the saved car list), description, turntable model, statistics, lock defaults and
// prices, and its booster visuals.
// Not Player_Attributes (career/), the car object and controls a level scene drives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class PlayerAttributes {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// Unique car name; the key into the saved car list and the display order.
  std::string Name;
  /// Description.
  std::string Info;
  /// The model shown on the turntable.
  platform::Ref<platform::GameObject> PlayerObject;
  /// 0 to 100, shown as bars filled to value / 100.
  int32_t Speed = 0;
  int32_t Handling = 0;
  int32_t Acceleration = 0;
  /// Authored lock; overwritten from the save each time the car-selection screen starts.
  bool Locked = false;
  /// Rewarded videos needed to unlock the car; copied into the save on the first run.
  int32_t VideoCount = 0;
  /// The car can be bought with coins.
  bool UnlockThroughCoins = false;
  /// Coins.
  int32_t CoinsPrice = 0;
  /// Booster visuals, by booster number 0 to 4.
  std::vector<platform::Ref<platform::GameObject>> boosters;
};
