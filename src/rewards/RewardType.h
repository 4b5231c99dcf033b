// RewardType: the kinds of prize a day of the daily-rewards calendar can hold.
#pragma once

#include "platform/core/Reflection.h"

enum class RewardType { COINS = 0, PLAYER = 1 };
/// Members by name, for scene files ("rewardType": "COINS").
const platform::EnumInfo& DescribeEnum(RewardType*);
