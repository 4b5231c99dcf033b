// GameManager: initial values, the once-only loss, forwarding to the tagged level controller,
// and the fresh start of a new process.
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include "game/LevelControllerLink.h"
#include "platform/core/ProcessStatics.h"
#include "support/WorldTest.h"

namespace {

class FakeController : public platform::Component, public LevelControllerLink {
  STUNT_COMPONENT(FakeController, platform::Component)
  void OnLevelCheck(int reasonIndex) override { checks.push_back(reasonIndex); }
  void SetTimerPaused(bool paused) override { timerPaused = paused; }
  void SwitchPlayer(int, bool) override { ++switches; }
  std::vector<int> checks;
  bool timerPaused = false;
  int switches = 0;
};
STUNT_REGISTER_COMPONENT(FakeController, "FakeLevelController")

class GameManagerTest : public stunt::test::WorldTest {
 protected:
  GameManagerTest() { platform::ProcessStatics::ResetAll(); }
  ~GameManagerTest() override { platform::ProcessStatics::ResetAll(); }
  FakeController* AddController() {
    auto* go = world->CreateObject("Controller");
    go->SetTag("GameController");
    return go->AddComponent<FakeController>();
  }
};

TEST_F(GameManagerTest, StartsWithItsInitialValues) {
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(gm.currentGameState, GameState::PLAYING);
  EXPECT_TRUE(gm.PlayerRotation);
  EXPECT_EQ(gm.CurrentEnvironment, 1);
  EXPECT_FALSE(gm.Initialized);
  EXPECT_TRUE(gm.GameStatus.empty());
}

TEST_F(GameManagerTest, TasksCountDownToZeroAndEachIsChecked) {
  FakeController* c = AddController();
  GameManager& gm = GameManager::Instance();
  gm.Objectives = 1;
  gm.TaskComplete();
  gm.TaskComplete();
  EXPECT_EQ(gm.Objectives, 0);
  // With Objectives at 1, the first call takes it to 0 and the second leaves it there, not at -1.
  // Both still reach the controller, with reason 0.
  EXPECT_EQ(c->checks, (std::vector<int>{0, 0}));
}

TEST_F(GameManagerTest, OnlyTheFirstLossCountsAndLaterOnesWarn) {
  FakeController* c = AddController();
  GameManager& gm = GameManager::Instance();
  gm.GameLoose(2);
  gm.GameLoose(3);
  EXPECT_EQ(gm.GameStatus, "Loose");
  EXPECT_TRUE(gm.fail);
  // Only reason 2 was forwarded; the call with 3 ended in the warning counted below.
  EXPECT_EQ(c->checks, (std::vector<int>{2}));
  EXPECT_EQ(log.Count("Game loose being called multiple times !"), 1);
}

TEST_F(GameManagerTest, ForwardsTimerAndCarSwitchesAndDoesNothingWithoutAController) {
  GameManager& gm = GameManager::Instance();
  gm.PauseTimer();  // no controller in the scene: nothing happens
  gm.Objectives = 2;
  gm.TaskComplete();
  // The count drops from 2 to 1 with no controller to tell, so counting does not depend on one.
  EXPECT_EQ(gm.Objectives, 1);
  // Added after calls that found no controller: the manager must look again and not remember the
  // earlier miss.
  FakeController* c = AddController();
  gm.PauseTimer();
  EXPECT_TRUE(c->timerPaused);
  gm.ResumeTimer();
  EXPECT_FALSE(c->timerPaused);
  gm.SwitchPlayer(0, true);
  EXPECT_EQ(c->switches, 1);
}

TEST_F(GameManagerTest, ANewProcessStartsOver) {
  GameManager::Instance().CurrentLevel = 7;
  GameManager::Instance().Initialized = true;
  platform::ProcessStatics::ResetAll();
  // Instance() is asked again after the reset, so the check does not rest on the earlier object
  // still being there.
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 0);
  EXPECT_FALSE(GameManager::Instance().Initialized);
}

}  // namespace
