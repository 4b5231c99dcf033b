// Reward_Info: one reward of a reward band: what kind and how much.
#pragma once

#include <cstdint>

#include "career/RewardTypes.h"
#include "platform/core/Reflection.h"

class Reward_Info {
 public:
  void Reflect(platform::FieldVisitor& v);

  RewardTypes RewardType = RewardTypes::Coins;
  int32_t RewardAmount = 0;
};
