// GameTutorial: messages in turn, each only by its own control, a 3 s gap, and the task done
// after the last one.
#include "career/GameTutorial.h"

#include <gtest/gtest.h>

#include "CareerTest.h"
#include "game/LevelControllerLink.h"
#include "platform/core/World.h"

namespace stunt::test {
namespace {

class TutorialController : public platform::Component, public LevelControllerLink {
  STUNT_COMPONENT(TutorialController, platform::Component)
 public:
  void OnLevelCheck(int) override { ++checks; }
  void SetTimerPaused(bool) override {}
  void SwitchPlayer(int, bool) override {}
  int checks = 0;
};
STUNT_REGISTER_COMPONENT(TutorialController, "CareerTestTutorialController")

class GameTutorialTest : public CareerTest {
 protected:
  GameTutorialTest() {
    platform::GameObject* c = world->CreateObject("Controller");
    c->SetTag("GameController");
    controller = c->AddComponent<TutorialController>();
    panel = world->CreateObject("MsgPanel");
    panel->SetActive(false);
    tutorial = world->CreateObject("Tutorial")->AddComponent<GameTutorial>();
    tutorial->MsgPanel = panel;
    for (const char* name : {"Steer", "Boost"}) {
      platform::GameObject* msg = world->CreateObject(name, &panel->transform());
      msg->SetActive(false);
      tutorial->Instruction.push_back(msg);
    }
    gm().Objectives = 1;
    Frames(1);
  }
  TutorialController* controller = nullptr;
  platform::GameObject* panel = nullptr;
  GameTutorial* tutorial = nullptr;
};

TEST_F(GameTutorialTest, MessagesFollowEachOtherAndTheLastOneCountsAsTheTask) {
  EXPECT_TRUE(Shown("/MsgPanel/Steer"));
  EXPECT_FALSE(Shown("/MsgPanel/Boost"));
  EXPECT_EQ(tutorial->x, 1);

  ASSERT_TRUE(tutorial->Call("ShowInstruction", 2));  // not the expected one
  EXPECT_TRUE(Shown("/MsgPanel/Steer"));

  world->time().SetTimeScale(0);  // the tutorial holds the game; its control lets it go
  tutorial->ShowInstruction(1);
  EXPECT_EQ(world->time().timeScale(), 1);
  EXPECT_FALSE(Shown("/MsgPanel"));
  EXPECT_FALSE(tutorial->nextMsg);
  tutorial->ShowInstruction(2);  // too early: the next message is not up yet
  Seconds(2.9);
  EXPECT_FALSE(Shown("/MsgPanel"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("/MsgPanel/Boost"));
  EXPECT_FALSE(Shown("/MsgPanel/Steer"));
  EXPECT_EQ(controller->checks, 0);

  tutorial->ShowInstruction(2);
  EXPECT_FALSE(Shown("/MsgPanel"));
  Seconds(3.1);
  EXPECT_EQ(controller->checks, 1);
  EXPECT_EQ(gm().Objectives, 0);
  EXPECT_FALSE(Shown("/MsgPanel")) << "nothing after the last message";
}

}  // namespace
}  // namespace stunt::test
