// RewardTypes: member names.
#include "career/RewardTypes.h"

// Maps reward kinds to names through one static table; the pointer only selects the overload and
// is never read, so null works.
const platform::EnumInfo& DescribeEnum(RewardTypes*) {
  static const platform::EnumInfo info{"RewardTypes", {{"Coins", 0}, {"car", 1}, {"Other", 2}}};
  return info;
}

std::string_view RewardTypeName(RewardTypes type) {
  const std::string_view* name =
      DescribeEnum(static_cast<RewardTypes*>(nullptr)).NameOf(static_cast<int>(type));
  return name ? *name : std::string_view();
}
