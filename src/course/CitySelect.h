// CitySelect: the areas of a course whose fog colours the fog triggers switch between.
#pragma once

#include "platform/core/Reflection.h"

enum class CitySelect { City = 0, Desert = 1, Beach = 2, Forest = 3, Bridge = 4 };

const platform::EnumInfo& DescribeEnum(CitySelect*);
