// RollDirection and RollAxies: their names for content.
#include "course/RollDirection.h"

// Each table pairs names with numbers that must match the header's enumerators; Right is -1, so it
// turns the opposite way to Left.
const platform::EnumInfo& DescribeEnum(RollDirection*) {
  static const platform::EnumInfo info{"RollDirection",
                                       {{"Neutral", 0}, {"Left", 1}, {"Right", -1}}};
  return info;
}

const platform::EnumInfo& DescribeEnum(RollAxies*) {
  static const platform::EnumInfo info{"RollAxies", {{"X", 0}, {"Y", 1}, {"Z", 2}}};
  return info;
}
