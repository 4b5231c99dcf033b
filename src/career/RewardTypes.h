// RewardTypes: the kinds of reward a level's reward band can name.
// Not RewardType (rewards/), the kinds of prize of a day of the daily-rewards calendar.
#pragma once

#include "platform/core/Reflection.h"

enum class RewardTypes { Coins = 0, car = 1, Other = 2 };
/// Members by name, for scene files ("RewardType": "Coins").
const platform::EnumInfo& DescribeEnum(RewardTypes*);
/// The member's name ("Coins", "car", "Other"); "" for a value that is not one.
std::string_view RewardTypeName(RewardTypes type);
