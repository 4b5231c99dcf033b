// Level start: which levels are timed and how the timer counts, reads and ends the level;
// which car is driven in the ball match and in a free-mode follow-up level; a level scene
// started directly loads the save itself.
#include <gtest/gtest.h>

#include "CareerTest.h"
#include "career/VEX_GameController.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/World.h"
#include "platform/services/Random.h"
#include "platform/ui/Text.h"

namespace stunt::test {
namespace {

// Runs the timer in the real level scene. Start picks the mode and level, loads the scene, lets
// one frame start it and keeps the controller found by tag; the tests then move game time on in
// whole seconds and compare LevelTime, the label and the level's result. The timer also depends on
// gm().TimeStart, which a test sets before Start if it wants the first tick at once.
class LevelTimerTest : public CareerTest {
 protected:
  VEX_GameController& Start(int mode, int level) {
    // Mode and level must be in place before the scene loads, since the controller reads them when
    // it sets the level up in the next frame.
    save().ModeNo = mode;
    gm().CurrentLevel = level;
    world->LoadScene("Level");
    Frames(1);
    controller = world->FindWithTag("GameController")->GetComponent<VEX_GameController>();
    return *controller;
  }
  platform::Text& TimerText() const {
    return *Object("/Canvas/Timer/TimerText")->GetComponent<platform::Text>();
  }
  VEX_GameController* controller = nullptr;
};

// The timer needs both mode 2 and a time-based level. The second case drops the level condition,
// and the last three keep level 2 but change the mode.
TEST_F(LevelTimerTest, OnlyTimeBasedMegaRampLevelsRunTheTimer) {
  struct Case {
    const char* what;
    int mode, level;
    bool timed;
  };
  const Case cases[] = {
      {"mega ramp, time based", 2, 2, true},    {"mega ramp, not time based", 2, 1, false},
      {"career, time based", 1, 2, false},      {"free mode, time based", 3, 2, false},
      {"multiplayer, time based", 5, 2, false},
  };
  // Set for all cases, so a missing start signal cannot be the reason why a case shows no timer.
  gm().TimeStart = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VEX_GameController& ctl = Start(c.mode, c.level);
    EXPECT_EQ(ctl.isTimerEnabled, c.timed);
    EXPECT_EQ(Shown("/Canvas/Timer"), c.timed);
    EXPECT_EQ(ctl.IsScheduled("GameTimer"), c.timed);
  }
}

TEST_F(LevelTimerTest, TheTimerReadsMinutesAndSecondsTurnsRedAndLosesAtZero) {
  gm().TimeStart = true;
  VEX_GameController& ctl = Start(2, 2);  // 1:06 of level time
  // The first tick comes with the start.
  EXPECT_EQ(TimerText().text(), "01:05");
  EXPECT_EQ(ctl.minutes, 1);
  EXPECT_EQ(ctl.seconds, 5);
  // From 65 s, 49 ticks leave 16, the last value before the warning. At 15 the label turns red and
  // the countdown object comes on in the same tick.
  Seconds(49);
  EXPECT_EQ(TimerText().text(), "00:16");
  EXPECT_NE(TimerText().color, (platform::Color{1, 0, 0, 1}));
  EXPECT_FALSE(Shown("/CountDown"));
  Seconds(1);
  EXPECT_EQ(TimerText().text(), "00:15");
  EXPECT_EQ(TimerText().color, (platform::Color{1, 0, 0, 1}));
  EXPECT_TRUE(Shown("/CountDown"));
  Seconds(14);
  EXPECT_EQ(TimerText().text(), "00:01");
  EXPECT_TRUE(gm().GameStatus.empty());
  // The tick that reaches 0 also ends the level: the status is set, the warning goes off and
  // reason 1 is shown as "Time is up".
  Seconds(1);
  EXPECT_EQ(TimerText().text(), "00:00");
  EXPECT_EQ(gm().GameStatus, "Loose");
  EXPECT_FALSE(Shown("/CountDown"));
  EXPECT_TRUE(log.Contains("Level end: level 2 lost, reason 1"));
  EXPECT_EQ(Object("/Canvas/Reason/ReasonText")->GetComponent<platform::Text>()->text(),
            "Time is up");
  // Three more seconds would take a running timer to -3 and could report the loss again; neither
  // may happen.
  Seconds(3);
  EXPECT_EQ(ctl.LevelTime, 0) << "a lost level's timer stands still";
  EXPECT_EQ(log.Count("Game loose being called multiple times !"), 0);
}

TEST_F(LevelTimerTest, AWonTimedLevelCannotRunOutOfTime) {
  gm().TimeStart = true;
  VEX_GameController& ctl = Start(2, 2);
  Seconds(10);
  gm().TaskComplete();  // its one objective
  EXPECT_TRUE(log.Contains("Level end: level 2 won"));
  const float left = ctl.LevelTime;
  // Longer than the level's whole 66 s, so a timer still running after the win would certainly
  // have reached zero.
  Seconds(70);
  EXPECT_EQ(ctl.LevelTime, left);
  EXPECT_TRUE(gm().GameStatus.empty());
  EXPECT_FALSE(log.Contains("lost"));
}

TEST_F(LevelTimerTest, TheTimerWaitsForTheStartLineAndHoldsWhilePaused) {
  VEX_GameController& ctl = Start(2, 2);
  // The timer is scheduled but takes nothing off while TimeStart is false, so all 66 s remain.
  Seconds(3);
  EXPECT_EQ(ctl.LevelTime, 66) << "TimeStart is not set before the start trigger";
  gm().TimeStart = true;
  Seconds(2);
  EXPECT_EQ(ctl.LevelTime, 64);
  gm().PauseTimer();
  Seconds(5);
  // Five paused seconds cost nothing, and after the resume a single second takes off one tick, not
  // the time missed.
  EXPECT_EQ(ctl.LevelTime, 64);
  gm().ResumeTimer();
  Seconds(1);
  EXPECT_EQ(ctl.LevelTime, 63);
}

TEST_F(LevelTimerTest, TheCountDownSoundStopsOnceNoTaskRemains) {
  gm().TimeStart = true;
  VEX_GameController& ctl = Start(2, 2);
  // Under the warning limit of 15, so the very next tick switches the sound on without waiting
  // most of a minute.
  ctl.LevelTime = 12;
  Seconds(1);
  EXPECT_TRUE(Shown("/CountDown"));
  // Time is still left here, so only the missing task can explain why the next tick turns the
  // sound off.
  gm().Objectives = 0;  // counted off without a check, as a course object in flight might
  Seconds(1);
  EXPECT_FALSE(Shown("/CountDown"));
}

// Cars built in code: the ball match needs a scene with 30 of them.
class LevelCarsTest : public CareerTest {
 protected:
  // The ball match drives index 29, so with fewer cars that index would lie outside the list.
  static constexpr int kCars = 30;

  /// A level scene of one level and 30 cars under a root; returns the controller, which
  /// starts at the next frame.
  VEX_GameController* Build() {
    // Tests call this in a loop, so the previous case goes first; otherwise several objects would
    // carry the GameController tag. Whatever a case creates must hang under root to be removed
    // with it.
    if (root) world->Destroy(root);
    root = world->CreateObject("Case");
    platform::GameObject* sfx = world->CreateObject("SFXController", &root->transform());
    (void)sfx;
    platform::GameObject* level = world->CreateObject("Level", &root->transform());
    platform::GameObject* spawn = world->CreateObject("Spawn", &level->transform());
    spawn->transform().SetPosition({0, 0, 100});
    platform::GameObject* go = world->CreateObject("Controller", &root->transform());
    go->SetTag("GameController");
    auto* c = go->AddComponent<VEX_GameController>();
    for (int i = 0; i < kCars; ++i) {
      Player_Attributes car;
      car.PlayerObject = world->CreateObject("Car" + std::to_string(i), &root->transform());
      c->Players.push_back(car);
    }
    Level_Data data;
    data.LevelObject = level;
    data.PrimaryPlayer.SpawnPoint = spawn;
    c->Levels.push_back(data);
    return c;
  }
  // Returns the index of the one active car, or -1 if none is active. It also checks that no
  // second car is shown and that PlayerMain refers to the same car, so each caller tests these
  // rules too.
  int DrivenCar(const VEX_GameController& c) const {
    int shown = -1;
    for (int i = 0; i < kCars; ++i) {
      if (c.Players[i].PlayerObject->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one car only";
        shown = i;
      }
    }
    EXPECT_EQ(c.PlayerMain.Get(), shown >= 0 ? c.Players[shown].PlayerObject.Get() : nullptr);
    return shown;
  }
  platform::GameObject* root = nullptr;
};

TEST_F(LevelCarsTest, TheBallMatchAlwaysDrivesCar29) {
  gm().CurrentLevel = 1;
  gm().SessionStatus = 10;
  // The chosen car must not matter: the first, a middle and the last index all lead to car 29.
  for (int chosen : {0, 5, 29}) {
    gm().CurrentPlayer = chosen;
    VEX_GameController* c = Build();
    Frames(1);
    EXPECT_EQ(DrivenCar(*c), 29) << "chosen " << chosen;
    EXPECT_EQ(c->PlayerMain->transform().position(), platform::Vector3(0, 0, 100));
  }
  // The same choice of 5 that was overridden under status 10 is respected under status 1, so the
  // status is what makes the difference.
  gm().SessionStatus = 1;
  gm().CurrentPlayer = 5;
  VEX_GameController* c = Build();
  Frames(1);
  EXPECT_EQ(DrivenCar(*c), 5) << "from the selection screens the chosen car";
}

TEST_F(LevelCarsTest, AFreeModeFollowUpLevelDrivesARandomCarAmongTheFirst17) {
  gm().CurrentLevel = 1;
  gm().onFreeMode = true;
  gm().SessionStatus = 10;  // the follow-up wins even over the ball match
  // Outside the random range of 0 to 16, so the chosen car can never pass for a random pick.
  gm().CurrentPlayer = 29;
  std::vector<int> seen(kCars, 0);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    services->random.Seed(seed);
    // A second generator with the same seed predicts the pick. This holds only while the
    // controller's pick is the first draw from the service; an earlier draw anywhere in the
    // level's start would shift the sequence and fail the test.
    platform::Random expected(seed);
    VEX_GameController* c = Build();
    Frames(1);
    const int car = DrivenCar(*c);
    // The upper bound is exclusive, so 17 means indices 0 to 16.
    EXPECT_EQ(car, expected.Range(0, 17)) << "seed " << seed;
    ASSERT_GE(car, 0);
    ASSERT_LE(car, 16);
    ++seen[car];
  }
  int distinct = 0;
  for (int n : seen) distinct += n > 0;
  // Forty seeds over 17 cars must hit at least 9 different ones, which a constant or nearly
  // constant pick would not.
  EXPECT_GT(distinct, 8) << "the pick spreads over the cars";
}

// Takes back what the base fixture prepared, leaving neither a save record nor the initialised
// flag, so the level scene has to create both itself.
class DirectStartTest : public CareerTest {
 protected:
  DirectStartTest() {
    // No splash has run: no record and not initialised.
    SaveData::Instance.reset();
    gm().Initialized = false;
  }
};

TEST_F(DirectStartTest, ALevelSceneStartedDirectlyLoadsTheSaveBeforeSettingUp) {
  gm().CurrentLevel = 1;
  world->LoadScene("Level");
  Frames(1);
  ASSERT_TRUE(SaveData::Instance);
  EXPECT_TRUE(gm().Initialized);
  EXPECT_TRUE(log.Contains("New Game Creation Successful --> "));
  EXPECT_TRUE(services->dataFolder.Read(VEX_SaveLoad::kFileName));
  // The fresh record is career: the level is set up and its start event sent.
  EXPECT_TRUE(Shown("/Level1/Finish1"));
  // The count is asserted before the element is read, since indexing an empty list would be
  // undefined. The event name carries 0 for CurrentLevel 1.
  ASSERT_EQ(services->analytics.Events().size(), 1u);
  EXPECT_EQ(services->analytics.Events()[0].name, "carrermode_level_0started");
}

}  // namespace
}  // namespace stunt::test
