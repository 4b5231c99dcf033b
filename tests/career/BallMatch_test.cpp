// The ball match: entered from the main menu it plays the scene's arena instead of the chosen
// level's course, with the goal as its one objective; the ball rolling into the goal wins the
// level, nothing else scoring does; every other entry plays the course and drops the arena.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "CareerTest.h"
#include "career/VEX_GameController.h"
#include "course/BallGoal.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"

namespace stunt::test {
namespace {

// Builds a level scene by hand and checks which level VEX_GameController sets up and how the goal
// ends it. The constructor sets the mode and level, a test sets SessionStatus, Build creates the
// scene, and the first frame lets the controller keep either the course or the arena, so
// SessionStatus has to be set before that frame. From then on the tests move the ball or the car
// by hand and watch gm().Objectives, the number of objectives still open, which drops to 0 before
// the win panel appears.
class BallMatchTest : public CareerTest {
 protected:
  // The ball match is expected to pick Car29, so the list needs at least 30 entries for that index
  // to exist.
  static constexpr int kCars = 30;

  BallMatchTest() {
    save().ModeNo = 3;
    // Levels are counted from 1: with a single entry in Levels, this selects Levels[0], the
    // course.
    gm().CurrentLevel = 1;
  }

  /// A level scene with one course and the arena: its spawn, a ball on the pitch and the goal
  /// 40 m ahead.
  VEX_GameController* Build() {
    world->CreateObject("SFXController");
    platform::GameObject* course = world->CreateObject("Course");
    platform::GameObject* courseSpawn = world->CreateObject("Spawn", &course->transform());
    arena = world->CreateObject("BallArena");
    // Starts hidden, so an active arena after the first frame is the controller's doing.
    arena->SetActive(false);
    platform::GameObject* spawn = world->CreateObject("SpawnPoint", &arena->transform());
    spawn->transform().SetPosition({0, 0, -20});
    ball = world->CreateObject("Ball", &arena->transform());
    ball->SetTag(BallGoal::kBallTag);
    ball->transform().SetPosition({0, 3, 0});
    // The scene has no floor, so with gravity the ball would drop from its height of 3 and miss
    // the goal.
    ball->AddComponent<platform::RigidBody>()->SetUseGravity(false);
    ball->AddComponent<platform::SphereCollider>()->SetRadius(3);
    goal = world->CreateObject("GoalLine", &arena->transform());
    goal->transform().SetPosition({0, 3, 40});
    auto* box = goal->AddComponent<platform::BoxCollider>();
    // Around its centre at (0, 3, 40) the box covers x -7 to 7, y 0 to 6 and z 38 to 42. The ball,
    // with radius 3, reaches only z 3 from its start, so it does not touch the goal until a test
    // moves it.
    box->SetSize({14, 6, 4});
    // As a trigger the box reports what enters it without pushing the ball or the car back.
    box->SetIsTrigger(true);
    announcement = world->CreateObject("Announcement");
    announcement->SetActive(false);
    goal->AddComponent<BallGoal>()->Announcement = announcement;
    instruction = world->CreateObject("Instruction")->AddComponent<platform::Text>();
    freePanel = world->CreateObject("FreeModePanel");
    freePanel->SetActive(false);
    // The free-mode labels start shown and the BallMatch ones hidden, the reverse of what the win
    // test expects, so the labels must really be switched for it to pass.
    for (const char* name : {"Title", "Message", "BallMatchTitle", "BallMatchMessage"}) {
      platform::GameObject* label = world->CreateObject(name, &freePanel->transform());
      label->SetActive(!std::string_view(name).starts_with("BallMatch"));
    }

    platform::GameObject* go = world->CreateObject("GameController");
    go->SetTag("GameController");
    auto* c = go->AddComponent<VEX_GameController>();
    for (int i = 0; i < kCars; ++i) {
      Player_Attributes car;
      car.PlayerObject = world->CreateObject("Car" + std::to_string(i));
      c->Players.push_back(car);
    }
    c->Game_Elements.InstructionText = instruction;
    c->Game_Elements.FreeModePanel = freePanel;
    Level_Data level;
    level.LevelObject = course;
    level.PrimaryPlayer.SpawnPoint = courseSpawn;
    // Two objectives here against one for the arena, so gm().Objectives alone tells which level
    // was set up.
    level.Objectives.resize(2);
    level.Objectives[0].Instruction = "Follow the driving tips";
    level.Objectives[1].Instruction = "Reach the finish line";
    c->Levels.push_back(level);
    c->BallMatchLevel.LevelObject = arena;
    c->BallMatchLevel.PrimaryPlayer.SpawnPoint = spawn;
    c->BallMatchLevel.Objectives.resize(1);
    // The goal object is also the objective's finish point, and the first test expects it to be
    // active once the arena is in play.
    c->BallMatchLevel.Objectives[0].FinishPoint = goal;
    c->BallMatchLevel.Objectives[0].Instruction = "Push the giant ball into the goal";
    return c;
  }

  // Null until Build fills them in. What the controller drops is looked up with world->Find
  // instead, since a pointer kept here would not change when its object goes.
  platform::GameObject* arena = nullptr;
  platform::GameObject* ball = nullptr;
  platform::GameObject* goal = nullptr;
  platform::GameObject* freePanel = nullptr;
  platform::GameObject* announcement = nullptr;
  platform::Text* instruction = nullptr;
};

TEST_F(BallMatchTest, TheBallMatchPlaysTheArenaWithTheGoalAsItsOneObjective) {
  gm().SessionStatus = VEX_GameController::kBallMatchSession;
  VEX_GameController* c = Build();
  Frames(1);
  EXPECT_EQ(world->Find("Course"), nullptr) << "the chosen level's course is dropped";
  EXPECT_TRUE(arena->activeSelf());
  EXPECT_TRUE(goal->activeInHierarchy()) << "the goal is the objective shown";
  EXPECT_EQ(gm().Objectives, 1);
  EXPECT_EQ(instruction->text(), "Push the giant ball into the goal");
  ASSERT_NE(c->PlayerMain.Get(), nullptr);
  EXPECT_EQ(c->PlayerMain->name(), "Car29");
  EXPECT_EQ(c->PlayerMain->transform().position(), platform::Vector3(0, 0, -20));
}

TEST_F(BallMatchTest, OnlyTheBallInTheGoalWinsTheLevel) {
  gm().SessionStatus = VEX_GameController::kBallMatchSession;
  VEX_GameController* c = Build();
  Frames(1);
  // The car drives through the goal: no score.
  platform::GameObject* car = c->PlayerMain.Get();
  car->AddComponent<platform::RigidBody>()->SetUseGravity(false);
  // At (0, 1, 40) this box covers y 0.25 to 1.75 and z 38 to 42, which lies within the goal, so
  // the missing score is not down to a near miss.
  car->AddComponent<platform::BoxCollider>()->SetSize({2, 1.5f, 4});
  car->transform().SetPosition({0, 1, 40});
  Seconds(3);
  EXPECT_FALSE(goal->GetComponent<BallGoal>()->scored);
  EXPECT_FALSE(announcement->activeSelf());
  EXPECT_EQ(gm().Objectives, 1);
  // x 30 is well outside the goal's -7 to 7, which keeps the car out of the ball's way.
  car->transform().SetPosition({30, 1, 0});

  ball->transform().SetPosition({0, 3, 40});
  Frames(2);
  EXPECT_TRUE(goal->GetComponent<BallGoal>()->scored);
  EXPECT_TRUE(announcement->activeSelf()) << "the screen says GOAL!";
  EXPECT_EQ(gm().Objectives, 1) << "reported after the celebration";
  // The score and the announcement come at once, but the objective is taken off only after this
  // delay, so the count goes from 1 to 0 across this wait.
  Seconds(BallGoal::kReportDelay);
  EXPECT_EQ(gm().Objectives, 0);
  EXPECT_NE(gm().GameStatus, "Loose");
  // The panel waits for the controller's own GameWinDelay; the extra half second is margin for the
  // frame on which it appears.
  Seconds(c->GameWinDelay + 0.5);
  EXPECT_TRUE(freePanel->activeSelf()) << "won, as a free-mode level";
  // Titled for the match, not for a free ride.
  for (const auto& [name, shown] :
       {std::pair{"Title", false}, std::pair{"Message", false}, std::pair{"BallMatchTitle", true},
        std::pair{"BallMatchMessage", true}}) {
    EXPECT_EQ(freePanel->transform().Find(name)->gameObject().activeSelf(), shown) << name;
  }

  // The ball rolling out and in again counts once.
  ball->transform().SetPosition({0, 3, 0});
  // These frames let the goal see the ball outside, so that putting it back is a second entry. If
  // that were reported too, the count would not stay at 0.
  Frames(2);
  ball->transform().SetPosition({0, 3, 40});
  Seconds(2);
  EXPECT_EQ(gm().Objectives, 0);
}

TEST_F(BallMatchTest, EveryOtherEntryPlaysTheCourseAndDropsTheArena) {
  struct Case {
    const char* what;
    int session;
    bool followUp;
  };
  for (const Case& k : {Case{"from the selection screens", 1, false},
                        Case{"a free-mode follow-up of the ball match", 10, true}}) {
    SCOPED_TRACE(k.what);
    // The first frame drops the arena for good, so each case needs a new world, and that world
    // needs the services set again.
    world = MakeWorld(FixtureDir("career"));
    world->SetServices(services.get());
    // gm() is not rebuilt with the world, so both fields are written in each case and nothing is
    // left over from the one before.
    gm().SessionStatus = k.session;
    gm().onFreeMode = k.followUp;
    Build();
    Frames(1);
    EXPECT_EQ(world->Find("BallArena"), nullptr);
    ASSERT_NE(world->Find("Course"), nullptr);
    EXPECT_TRUE(world->Find("Course")->activeSelf());
    EXPECT_EQ(gm().Objectives, 2);
    EXPECT_EQ(instruction->text(), "Follow the driving tips");
  }
}

}  // namespace
}  // namespace stunt::test
