// Reward_Data: the fields a scene sets.
#include "career/Reward_Data.h"

void Reward_Data::Reflect(platform::FieldVisitor& v) {
  v("MinTime", MinTime);
  v("MaxTime", MaxTime);
  v("RewardInfo", RewardInfo);
}
