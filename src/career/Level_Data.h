// Level_Data: one level of a level scene — its course, the car's start, the objects placed at
// start, the objectives in order, the level time and the reward bands. Level n is element
// n - 1 of the level controller's `Levels`.
#pragma once

#include <cstdint>
#include <vector>

#include "career/ItemSpawner.h"
#include "career/Objectives_Info.h"
#include "career/PlayerSpawn.h"
#include "career/Reward_Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class Level_Data {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// Root of the level's course; shown for this level, destroyed for the others.
  platform::Ref<platform::GameObject> LevelObject;
  PlayerSpawn PrimaryPlayer;
  std::vector<ItemSpawner> Items;
  /// In the order they must be reached; their count is the number of tasks. May be empty.
  std::vector<Objectives_Info> Objectives;
  /// A mega-ramp level with this set runs the level timer.
  bool isTimeBased = false;
  /// Level time: Minutes x 60 + Seconds seconds.
  int32_t Minutes = 0;
  int32_t Seconds = 0;
  /// The reward bands are evaluated when the level is won.
  bool GiveReward = false;
  std::vector<Reward_Data> RewardLevels;
};
