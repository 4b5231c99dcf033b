// A process killed while it saves never costs the player their progress: a child saving in a
// loop is killed at random points, and every following start loads without a reset.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "PersistenceTest.h"
#include "persistence/GameStartup.h"
#include "support/KillAtRandom.h"

namespace {

class SaveKillTest : public stunt::test::PersistenceTest {};

TEST_F(SaveKillTest, EveryStartAfterAKilledSaveLoadsWithoutReset) {
  // Progress from an earlier launch, so a load that kept it is told apart from a reset.
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Coins = 1;
  VEX_SaveLoad::SaveProgress();

  // Kill points spread over about three saves' time, so some land in the child's first save
  // and others after it has saved a few times.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) VEX_SaveLoad::SaveProgress();
  const auto perSave = (std::chrono::steady_clock::now() - start) / 4;
  const auto window = std::chrono::duration_cast<std::chrono::microseconds>(perSave * 3) +
                      std::chrono::microseconds(50);

  std::mt19937 rng(20240601);
  int savedThisRound = 0;
  for (int round = 0; round < 200; ++round) {
    // Coins and the car list change every save, so the file changes size too.
    const bool killed = stunt::test::KillAtRandom(
        [round] {
          SaveData& save = *SaveData::Instance;
          for (int i = 0;; ++i) {
            save.Coins = 1 + round * 1000 + i;
            if (i % 2 == 0) {
              save.Players->emplace_back("Car " + std::to_string(i), i % 4 == 0, i);
            } else {
              save.Players->pop_back();
            }
            VEX_SaveLoad::SaveProgress();
          }
        },
        window, rng);
    ASSERT_TRUE(killed) << "the saver stopped by itself in round " << round;

    NextLaunch();
    log.Clear();
    GameStartup::InitializeGame();
    ASSERT_FALSE(log.Contains("Save file modification detected")) << "round " << round;
    ASSERT_GE(SaveData::Instance->Coins, 1) << "round " << round;
    savedThisRound += SaveData::Instance->Coins > round * 1000;
  }
  // Kills landed both before the child's first save was in place and after it.
  EXPECT_GT(savedThisRound, 0);
  EXPECT_LT(savedThisRound, 200);
}

}  // namespace
