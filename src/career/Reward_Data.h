// Reward_Data: a reward band of a level, chosen by the share of the level time still left.
#pragma once

#include <cstdint>
#include <vector>

#include "career/Reward_Info.h"
#include "platform/core/Reflection.h"

class Reward_Data {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// Percent of the level time left, inclusive bounds.
  int32_t MinTime = 0;
  int32_t MaxTime = 0;
  std::vector<Reward_Info> RewardInfo;
};
