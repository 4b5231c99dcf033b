// RewardType: the kinds of prize a day of the daily-rewards calendar can hold.
// Not RewardTypes (career/), the kinds of reward of a level's reward band and of an offer.
#pragma once

#include "platform/core/Reflection.h"

enum class RewardType { COINS = 0, PLAYER = 1 };
/// Members by name, for scene files ("rewardType": "COINS").
const platform::EnumInfo& DescribeEnum(RewardType*);
