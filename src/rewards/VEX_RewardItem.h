// VEX_RewardItem: one day of the daily-rewards calendar as the scene authors it — its label,
// what it pays and the card that shows it.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"
#include "rewards/RewardType.h"

class VEX_RewardItem {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// The day's label; also the `name` of the day's entry in the save record.
  std::string day;
  /// What the reward is called on its card and in the collect panel.
  std::string rewardName;
  platform::SpriteRef rewardImage;
  RewardType rewardType = RewardType::COINS;
  /// Coins of a COINS reward; paid truncated to a whole number.
  float rewardAmount = 0;
  /// Mirrors the save record's flag of this day.
  bool claimed = false;
  /// The day's card: a graphic whose colour marks the state, with children "Text Day",
  /// "Image Reward" and "Text Reward".
  platform::Ref<platform::GameObject> rewardUiObject;
};
