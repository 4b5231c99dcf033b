// Two copies of the game on one data folder, both saving in a loop and both killed at random
// points: every following start loads without a reset and with no less progress than before.
// STUNT_KILL_ROUNDS sets the number of rounds for a longer run by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "PersistenceTest.h"
#include "persistence/GameStartup.h"
#include "support/KillAtRandom.h"

namespace {

class TwoCopiesKillTest : public stunt::test::PersistenceTest {
 protected:
  // One copy of the game: start up, then earn a coin and save, again and again.
  [[noreturn]] void PlayAndSave() {
    NextLaunch();
    GameStartup::InitializeGame();
    SaveData& save = *SaveData::Instance;
    for (int i = 0;; ++i) {
      save.AddCoins(1);
      if (i % 2 == 0) {
        save.Players->emplace_back("Car " + std::to_string(i), i % 4 == 0, i);
      } else if (!save.Players->empty()) {
        save.Players->pop_back();
      }
      VEX_SaveLoad::SaveProgress();
    }
  }
};

TEST_F(TwoCopiesKillTest, NoStartAfterKillingBothCopiesResetsOrLosesProgress) {
  const char* roundsText = std::getenv("STUNT_KILL_ROUNDS");
  const int rounds = roundsText != nullptr ? std::atoi(roundsText) : 100;
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Coins = 1;
  VEX_SaveLoad::SaveProgress();

  // Kill points spread over a start-up and a few saves of each copy, timed on a warm start:
  // the first start creates the store and is much slower than the copies' starts.
  NextLaunch();
  GameStartup::InitializeGame();
  EndLaunch();
  const auto start = std::chrono::steady_clock::now();
  NextLaunch();
  GameStartup::InitializeGame();
  for (int i = 0; i < 4; ++i) VEX_SaveLoad::SaveProgress();
  auto window = std::chrono::duration_cast<std::chrono::microseconds>(
                    (std::chrono::steady_clock::now() - start) * 2) +
                std::chrono::microseconds(100);

  std::mt19937 rng(20261225);
  int coins = SaveData::Instance->Coins;
  int advanced = 0;
  for (int round = 0; round < rounds; ++round) {
    // Nothing of this process may hold the folder while the copies run.
    EndLaunch();
    ASSERT_TRUE(stunt::test::KillTogetherAtRandom(
        {[this] { PlayAndSave(); }, [this] { PlayAndSave(); }}, window, rng))
        << "a copy stopped by itself in round " << round;
    NextLaunch();
    log.Clear();
    GameStartup::InitializeGame();
    ASSERT_FALSE(log.Contains("Save file modification detected")) << "round " << round;
    ASSERT_GE(SaveData::Instance->Coins, coins) << "progress lost in round " << round;
    advanced += SaveData::Instance->Coins > coins;
    coins = SaveData::Instance->Coins;
    // One timed start is a poor guess of the copies' pace on a busy machine: while every kill
    // so far landed on the same side of the first save, move the window towards the other.
    if (round % 20 == 19) {
      if (advanced == 0) window *= 2;
      if (advanced == round + 1) window /= 2;
    }
  }
  // Kills landed both before a copy had saved and after.
  EXPECT_GT(advanced, 0);
  EXPECT_LT(advanced, rounds);
  std::printf("%d rounds, %d with progress, 0 resets, 0 progress lost\n", rounds, advanced);
}

}  // namespace
