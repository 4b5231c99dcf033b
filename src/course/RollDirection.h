// RollDirection and RollAxies: which way and about which axis a barrel roll turns the car. The
// direction's value multiplies 360 degrees.
#pragma once

#include "platform/core/Reflection.h"

enum class RollDirection { Neutral = 0, Left = 1, Right = -1 };
enum class RollAxies { X = 0, Y = 1, Z = 2 };

const platform::EnumInfo& DescribeEnum(RollDirection*);
const platform::EnumInfo& DescribeEnum(RollAxies*);
