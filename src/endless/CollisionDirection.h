// CollisionDirection: which side of the player's car met another object, from the contact
// normal or a ray; handed to the traffic car's hit reaction.
#pragma once

#include <string_view>

#include "platform/core/Reflection.h"

enum class CollisionDirection {
  NONE = 0,
  LEFT = 1,
  RIGHT = 2,
  FRONT = 3,
  BACK = 4,
  TOP = 5,
  BOTTOM = 6
};
const platform::EnumInfo& DescribeEnum(CollisionDirection*);

/// The direction's name as the log lines write it ("BACK").
std::string_view CollisionDirectionName(CollisionDirection direction);

/// Side of a lane change: none, to the left, to the right.
enum class LaneSwitching { NONE = 0, LEFT = 1, RIGHT = 2 };
const platform::EnumInfo& DescribeEnum(LaneSwitching*);
