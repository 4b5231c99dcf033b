// Reward_Info: the fields a scene sets.
#include "career/Reward_Info.h"

void Reward_Info::Reflect(platform::FieldVisitor& v) {
  v("RewardType", RewardType);
  v("RewardAmount", RewardAmount);
}
