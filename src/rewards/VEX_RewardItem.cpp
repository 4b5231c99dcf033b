// VEX_RewardItem: the fields a scene sets.
#include "rewards/VEX_RewardItem.h"

// Hands each field to the visitor under its own member name, including the claimed flag and card.
void VEX_RewardItem::Reflect(platform::FieldVisitor& v) {
  v("day", day);
  v("rewardName", rewardName);
  v("rewardImage", rewardImage);
  v("rewardType", rewardType);
  v("rewardAmount", rewardAmount);
  v("claimed", claimed);
  v("rewardUiObject", rewardUiObject);
}
