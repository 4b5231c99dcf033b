// CollisionDirection: enumeration descriptions and names.
#include "endless/CollisionDirection.h"

// Holds the name tables of both enumerations, whose numbers must match the header.
// CollisionDirectionName reads its text from the first table, so a new direction needs an entry
// there as well.
const platform::EnumInfo& DescribeEnum(CollisionDirection*) {
  static const platform::EnumInfo info{"CollisionDirection",
                                       {{"NONE", 0},
                                        {"LEFT", 1},
                                        {"RIGHT", 2},
                                        {"FRONT", 3},
                                        {"BACK", 4},
                                        {"TOP", 5},
                                        {"BOTTOM", 6}}};
  return info;
}

std::string_view CollisionDirectionName(CollisionDirection direction) {
  // The null pointer only selects the DescribeEnum overload and is not read. A value outside the
  // table, such as 9, comes back as "NONE".
  const std::string_view* name =
      DescribeEnum(static_cast<CollisionDirection*>(nullptr)).NameOf(static_cast<int>(direction));
  return name ? *name : "NONE";
}

const platform::EnumInfo& DescribeEnum(LaneSwitching*) {
  static const platform::EnumInfo info{"LaneSwitching", {{"NONE", 0}, {"LEFT", 1}, {"RIGHT", 2}}};
  return info;
}
