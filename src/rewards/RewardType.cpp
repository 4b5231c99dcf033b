// RewardType: member names.
#include "rewards/RewardType.h"

// Ties COINS to 0 and PLAYER to 1; the unnamed argument only selects the overload.
const platform::EnumInfo& DescribeEnum(RewardType*) {
  static const platform::EnumInfo info{"RewardType", {{"COINS", 0}, {"PLAYER", 1}}};
  return info;
}
