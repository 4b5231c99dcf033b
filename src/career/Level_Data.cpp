// Level_Data: the fields a scene sets.
#include "career/Level_Data.h"

// Hands each level field to the visitor under a string key; scene data is matched by that key.
void Level_Data::Reflect(platform::FieldVisitor& v) {
  v("LevelObject", LevelObject);
  v("PrimaryPlayer", PrimaryPlayer);
  v("Items", Items);
  v("Objectives", Objectives);
  v("isTimeBased", isTimeBased);
  v("Minutes", Minutes);
  v("Seconds", Seconds);
  v("GiveReward", GiveReward);
  v("RewardLevels", RewardLevels);
}
