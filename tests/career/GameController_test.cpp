// VEX_GameController on the fixture level scene: the set-up of the chosen level and car, the
// objectives shown in turn, the win on the last task and the loss that sticks, the content
// warnings, the level-start events and the reward diagnostics.
#include "career/VEX_GameController.h"

#include <gtest/gtest.h>

#include "CareerTest.h"
#include "career/LevelAnalytics.h"
#include "career/LevelManager.h"
#include "career/VEXDemo.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace stunt::test {
namespace {

using platform::Log;

// The tests pick a level through StartLevel, drive it through GameManager or the controller, then
// read the outcome from scene objects, the log, the recorder and the ad list. Won and Lost search
// the log rather than the controller, so an end that was logged once stays visible for the rest of
// the test, also after another load of that level.
class GameControllerTest : public CareerTest {
 protected:
  /// Loads the fixture level scene with `level` of `mode` chosen; it starts in that frame.
  VEX_GameController& StartLevel(int mode, int level, int car = 0) {
    // The choice is stored before the load because the controller picks it up when it starts, in
    // the frame run below.
    save().ModeNo = mode;
    gm().CurrentLevel = level;
    gm().CurrentPlayer = car;
    world->LoadScene("Level");
    Frames(1);
    // Looked up again after each load: the scene's objects are replaced, so a controller pointer
    // or reference kept from an earlier StartLevel must not be used.
    controller = world->FindWithTag("GameController")->GetComponent<VEX_GameController>();
    return *controller;
  }
  std::string Instruction() const {
    return Object("/Canvas/Instruction")->GetComponent<platform::Text>()->text();
  }
  // The trailing word is part of the match, so level 1 does not match a line about level 10.
  bool Won() const { return log.Contains("Level end: level " + std::to_string(level()) + " won"); }
  bool Lost() const {
    return log.Contains("Level end: level " + std::to_string(level()) + " lost");
  }
  // Without a started level this is 0, so Won and Lost then look for a level 0 line instead of
  // reading a null controller.
  int level() const { return controller ? controller->currentLevel : 0; }

  VEX_GameController* controller = nullptr;
};

TEST_F(GameControllerTest, TheChosenLevelIsKeptAndTheChosenCarPlacedWithItsControls) {
  VEX_GameController& c = StartLevel(1, 1, 1);
  Frames(1);  // destroys land at the end of the frame
  EXPECT_TRUE(Shown("/Level1"));
  // Null is stricter than hidden: the levels that were not chosen are removed from the scene, not
  // just switched off.
  EXPECT_EQ(Object("/Level2"), nullptr);
  EXPECT_EQ(Object("/Level3"), nullptr);
  for (const char* panel :
       {"LevelComplete", "FinalComplete", "LevelFailed", "LoadingScreen", "PauseMenu"}) {
    EXPECT_FALSE(Shown(std::string("/Canvas/") + panel)) << panel;
  }
  // The whole list is compared, so one more ad request during the level start would fail here.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"hide banner"}));

  EXPECT_FALSE(Shown("/Cars/Car0"));
  EXPECT_TRUE(Shown("/Cars/Car1"));
  EXPECT_FALSE(Shown("/Cars/Car2"));
  EXPECT_EQ(c.PlayerMain.Get(), Object("/Cars/Car1"));
  EXPECT_EQ(Object("/Cars/Car1")->transform().position(), platform::Vector3(10, 0, 5));
  EXPECT_EQ(Object("/Level1/Box")->transform().position(), platform::Vector3(0, 1, 40));
  EXPECT_TRUE(Shown("/Canvas/Controls1"));
  const auto* group = Object("/Canvas/Controls0")->GetComponent<platform::CanvasGroup>();
  // Alpha 0 only makes the group invisible; the two flags are what stop it from taking input, so
  // all three are checked.
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);

  // The effects source sits under "SFXController", at its place.
  platform::GameObject* fx = c.FX_AudioSource.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name(), "FX_AudioSource");
  EXPECT_EQ(fx->transform().parent(), &Object("/SFXController")->transform());
  EXPECT_EQ(fx->transform().position(), platform::Vector3(1, 2, 3));
  EXPECT_EQ(fx->GetComponent<platform::AudioSource>()->priority, 128);
  // One objective for each of the three finish objects of level 1. Each TaskComplete takes one
  // off, and the win comes at 0.
  EXPECT_EQ(gm().Objectives, 3);
  EXPECT_FALSE(c.isTimerEnabled);
}

TEST_F(GameControllerTest, LevelStartClearsTheLastLevelsLossAndPause) {
  // Each value is set to the opposite of what a fresh level needs, so the checks cannot pass on
  // defaults. With the time scale at 0, this also shows that the controller's start does not wait
  // for game time.
  gm().GameStatus = "Loose";
  gm().fail = true;
  gm().Drag = true;
  world->time().SetTimeScale(0);
  platform::AudioListener::SetPause(true);
  StartLevel(1, 1);
  EXPECT_TRUE(gm().GameStatus.empty());
  EXPECT_FALSE(gm().fail);
  EXPECT_FALSE(gm().Drag);
  EXPECT_EQ(world->time().timeScale(), 1);
  EXPECT_FALSE(platform::AudioListener::pause());
}

TEST_F(GameControllerTest, ThreeObjectivesAreShownInTurnAndTheThirdTaskWins) {
  StartLevel(1, 1);
  EXPECT_TRUE(Shown("/Level1/Finish1"));
  EXPECT_FALSE(Shown("/Level1/Finish2"));
  EXPECT_FALSE(Shown("/Level1/Finish3"));
  EXPECT_EQ(Instruction(), "Jump the ramp");

  // Counts 3 to 2: the first finish goes, the second appears with its text. The next call goes
  // from 2 to 1, and the third reaches 0 and wins.
  gm().TaskComplete();
  EXPECT_FALSE(Shown("/Level1/Finish1"));
  EXPECT_TRUE(Shown("/Level1/Finish2"));
  EXPECT_EQ(Instruction(), "Load the truck");
  EXPECT_TRUE(log.Contains("OnComplete1"));

  gm().TaskComplete();
  EXPECT_FALSE(Shown("/Level1/Finish2"));
  EXPECT_TRUE(Shown("/Level1/Finish3"));
  EXPECT_EQ(Instruction(), "Reach the finish");
  // Checked while the music should still be on, so that its absence after the third task can be
  // put down to the win.
  EXPECT_TRUE(Shown("/Music"));
  EXPECT_FALSE(Won());

  gm().TaskComplete();
  EXPECT_FALSE(Shown("/Level1/Finish3"));
  EXPECT_EQ(controller->ObjectivesLeft, 0);
  EXPECT_FALSE(Shown("/Music")) << "the music loops stop";
  EXPECT_TRUE(Won());
  EXPECT_FALSE(Lost());
  // Zero objectives left is not the same as none defined; the warning belongs to a level whose
  // list is empty.
  EXPECT_EQ(log.Count("No Objectives have been defined in the inspector !"), 0);
}

TEST_F(GameControllerTest, ALossBeforeTheCountReachesZeroSticksThroughTheLastTask) {
  StartLevel(1, 1);
  // Two of three tasks are done, so a single report is outstanding when the loss comes.
  gm().TaskComplete();
  gm().TaskComplete();
  gm().GameLoose(0);  // the car crashed between the finish line and its report
  EXPECT_TRUE(Lost());
  EXPECT_TRUE(log.Contains("Level end: level 1 lost, reason 0"));
  EXPECT_FALSE(Shown("/Music"));
  EXPECT_TRUE(Shown("/Canvas/Reason"));
  EXPECT_EQ(Object("/Canvas/Reason/ReasonText")->GetComponent<platform::Text>()->text(), "Crashed");
  ASSERT_TRUE(controller->FX_AudioSource);
  EXPECT_EQ(recorder->Plays("tone:220:0.3", "FX_AudioSource"), 1);
  EXPECT_FLOAT_EQ(controller->FX_AudioSource->GetComponent<platform::AudioSource>()->volume, 0.6f);

  gm().TaskComplete();  // the late report of the last task
  // The late report still brings the counter from 1 to 0. The recorded loss, not the count, is
  // what keeps the win away.
  EXPECT_EQ(gm().Objectives, 0);
  EXPECT_FALSE(Won());
  EXPECT_FALSE(log.Contains("Reward # ")) << "a lost level evaluates no reward bands";

  // A second loss is logged and otherwise dropped; the count of 1 also shows that the first loss
  // did not log it.
  gm().GameLoose(0);
  EXPECT_EQ(log.Count("Game loose being called multiple times !"), 1);
  EXPECT_FALSE(Won());
}

TEST_F(GameControllerTest, TheCarsFinishCountsOneTaskThroughTheLevelManagerOnce) {
  StartLevel(1, 1);
  LevelManager* manager = LevelManager::instance.Get();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(Shown("/Canvas/Tutorial")) << "level 1 opens on the tutorial";
  EXPECT_EQ(Object("/Canvas/Stage/StageNo")->GetComponent<platform::Text>()->text(), "1");
  // Both calls stand for the same finish. The first takes the count from 3 to 2 and the second
  // must not take it to 1, which would skip an objective.
  manager->OnCOmplete();
  manager->OnCOmplete();
  EXPECT_EQ(gm().Objectives, 2);
  EXPECT_EQ(Instruction(), "Load the truck");
  EXPECT_FALSE(Shown("/Canvas/UI"));
}

TEST_F(GameControllerTest, ALossReasonOutsideTheStatesIsLoggedAndShowsNoReason) {
  StartLevel(1, 1);
  // The bad index costs the level its reason text only; the loss itself still goes through.
  gm().GameLoose(7);
  EXPECT_TRUE(log.Contains("Game over reason for index 7 does not exist !"));
  EXPECT_FALSE(Shown("/Canvas/Reason"));
  EXPECT_TRUE(Lost());
}

TEST_F(GameControllerTest, AWonLevelReportsTheRewardBandsTheTimeLeftFallsIn) {
  StartLevel(1, 1);
  for (int i = 0; i < 3; ++i) gm().TaskComplete();
  // Career levels are untimed: all of the 2 minutes are left (100 %), so only the 50-100 band
  // applies; a car reward is remembered but not reported.
  EXPECT_TRUE(log.Contains("Reward # 0-> 0 Coins"));
  EXPECT_FALSE(log.Contains("Reward # 0-> 1"));
  EXPECT_FALSE(log.Contains("Reward # 1-> "));
  EXPECT_EQ(controller->rewardAmount, 1);
}

TEST_F(GameControllerTest, ALevelWithoutObjectivesWarnsOnTheWinAndWithoutBandsAtTheStart) {
  StartLevel(1, 3);
  // This message and the one counted after the win differ in the case of one letter. They are
  // separate lines, one logged at the start and one at the win, so keep the spelling apart.
  EXPECT_EQ(log.Count("No Rewards have been defined in the inspector !"), 1);
  EXPECT_EQ(gm().Objectives, 0);
  EXPECT_EQ(log.Count("No Objectives have been defined in the inspector !"), 0);
  // The counter is already 0 here, and one report is still enough to win.
  gm().TaskComplete();
  EXPECT_EQ(log.Count("No Objectives have been defined in the inspector !"), 1);
  EXPECT_TRUE(Won());
  EXPECT_EQ(log.Count("No rewards have been defined in the inspector !"), 1);
}

TEST_F(GameControllerTest, AnEmptyInstructionIsReportedWithItsLevelAndObjective) {
  StartLevel(1, 4);
  EXPECT_EQ(log.Count("Please write insctruction for Level->4 Objective->2 in the inspector !"), 1);
  // The shorter text leaves off the ending, so it would match a report on objective 1 whatever
  // follows it.
  EXPECT_EQ(log.Count("Please write insctruction for Level->4 Objective->1"), 0);
}

TEST_F(GameControllerTest, TheLevelStartEventNamesCountCareerLevelsFromZero) {
  StartLevel(1, 5);
  StartLevel(2, 5);
  // Events add up across both loads, in order: the career start is first and the mega ramp start
  // second. Level 5 is sent as 4 for career and as 5 for mega ramp.
  const auto& events = services->analytics.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "carrermode_level_4started");
  EXPECT_EQ(events[0].parameter, "carrermode_level4carrermode_started");
  EXPECT_EQ(std::get<std::string>(events[0].value), "carrermode_started");
  EXPECT_EQ(events[1].name, "megaramp_level_5started");
  EXPECT_EQ(events[1].parameter, "megaramp_level5megaramp_started");
  EXPECT_EQ(std::get<std::string>(events[1].value), "megaramp_started");
}

TEST(LevelAnalyticsTest, EveryModeHasItsStartEvent) {
  struct Case {
    int mode, level;
    const char* name;
    const char* parameter;
    const char* value;
  };
  // Modes 1 and 3 send the level less one, so level 1 becomes 0. Modes 2 and 5 send it unchanged,
  // and mode 4 leaves the number out.
  const Case cases[] = {
      {1, 1, "carrermode_level_0started", "carrermode_level0carrermode_started",
       "carrermode_started"},
      {2, 12, "megaramp_level_12started", "megaramp_level12megaramp_started", "megaramp_started"},
      {3, 1, "freemode_level_0started", "freemode_level_0freemode_started", "freemode_started"},
      {4, 9, "deathrace_level_started", "deathrace_level", "deathrace_started"},
      {5, 3, "multiplayer_level_3started", "multiplayer_level3multiplayer_started",
       "multiplayer_started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto event = LevelAnalytics::LevelStarted(c.mode, c.level);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, c.name);
    EXPECT_EQ(event->parameter, c.parameter);
    EXPECT_EQ(event->value, c.value);
  }
  // Modes 0 and 6 lie just outside the range 1 to 5 and yield no event.
  EXPECT_FALSE(LevelAnalytics::LevelStarted(0, 1));
  EXPECT_FALSE(LevelAnalytics::LevelStarted(6, 1));
}

TEST_F(GameControllerTest, CarsSwitchThroughGameManagerAndBadIndicesAreLogged) {
  StartLevel(1, 1, 0);
  EXPECT_TRUE(Shown("/Cars/Car0"));
  gm().SwitchPlayer(1, true);
  EXPECT_FALSE(Shown("/Cars/Car0"));
  EXPECT_TRUE(Shown("/Cars/Car1"));
  EXPECT_TRUE(Shown("/Canvas/Controls1"));
  EXPECT_EQ(Object("/Canvas/Controls0")->GetComponent<platform::CanvasGroup>()->alpha, 0);
  EXPECT_EQ(controller->currentPlayer, 1);
  // The scene has cars 0 to 2, so 3 is the first index past the end and -1 the first below it.
  // Both are refused and car 1 stays current.
  gm().SwitchPlayer(3, true);
  gm().SwitchPlayer(-1, true);
  EXPECT_TRUE(log.Contains("Player at index-> 3 does not exist !"));
  EXPECT_TRUE(log.Contains("Player at index-> -1 does not exist !"));
  EXPECT_EQ(controller->currentPlayer, 1);

  // A bad index chosen before the load takes another path than SwitchPlayer, with one message for
  // too high and another for negative.
  StartLevel(1, 1, 7);
  EXPECT_TRUE(log.Contains("Player->7 has not been assigned in the inspector !"));
  StartLevel(1, 1, -2);
  EXPECT_TRUE(log.Contains("-2 Index not found"));
}

TEST_F(GameControllerTest, TheDemoButtonsReachTheControllerByName) {
  StartLevel(1, 1);
  auto* demo = world->FindWithTag("GameController")->GetComponent<VEXDemo>();
  // Call finds the method by its name as text, so renaming a method breaks this at run time, not
  // at build time.
  ASSERT_TRUE(demo->Call("TaskComplete"));
  EXPECT_EQ(Instruction(), "Load the truck");
  ASSERT_TRUE(demo->Call("PauseTimer"));
  EXPECT_TRUE(controller->TimerPaused);
  ASSERT_TRUE(demo->Call("ResumeTimer"));
  EXPECT_FALSE(controller->TimerPaused);
  ASSERT_TRUE(demo->Call("SwitchPlayer", 2));
  EXPECT_TRUE(Shown("/Cars/Car2"));
  ASSERT_TRUE(demo->Call("GameLoose", 1));
  EXPECT_TRUE(Lost());
}

TEST_F(GameControllerTest, PauseAsksForAnInterstitialAndHoldsTimeAndSound) {
  StartLevel(1, 1);
  // Drops the banner request of the level start, leaving only what pausing and the later calls ask
  // for.
  ads->calls.clear();
  controller->PauseGame();
  EXPECT_EQ(world->time().timeScale(), 0);
  EXPECT_TRUE(platform::AudioListener::pause());
  EXPECT_TRUE(Shown("/Canvas/PauseMenu"));
  // An ad closing behind the menu gives time back; the menu takes it again at once.
  world->time().SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(world->time().timeScale(), 0);
  EXPECT_TRUE(Shown("/Canvas/PauseMenu"));
  controller->ResumeGame();
  EXPECT_EQ(world->time().timeScale(), 1);
  EXPECT_FALSE(platform::AudioListener::pause());
  EXPECT_FALSE(Shown("/Canvas/PauseMenu"));
  controller->isshowing();
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"interstitial", "showing"}));
}

TEST_F(GameControllerTest, TheBackKeyPausesAndResumesUntilTheLevelHasEnded) {
  StartLevel(1, 1);
  for (const bool paused : {true, false, true, false}) {
    // The key is down for one frame and up for the next, so each round is one press. Checking
    // after the release also shows that the state holds.
    world->services().application.SetBackKeyPressed(true);
    Frames(1);
    world->services().application.SetBackKeyPressed(false);
    Frames(1);
    EXPECT_EQ(controller->paused(), paused);
    EXPECT_EQ(Shown("/Canvas/PauseMenu"), paused);
    EXPECT_EQ(world->time().timeScale(), paused ? 0 : 1);
  }
  gm().GameLoose(0);
  world->services().application.SetBackKeyPressed(true);
  Frames(1);
  EXPECT_FALSE(controller->paused()) << "the result panel has the say";
}

TEST_F(GameControllerTest, TheMusicButtonPlaysTheNextTrackAndWraps) {
  StartLevel(1, 1);
  // The first press moves on to the second track. Four presses over three tracks give 400, 500,
  // 300 and 400 again.
  for (int i = 0; i < 4; ++i) controller->ChangeBg();
  std::vector<std::string> played;
  for (const auto& r : recorder->records()) {
    // Other sources and other kinds of record are skipped, so effects played meanwhile do not
    // disturb the order.
    if (r.kind == platform::AudioRecorder::Kind::Start && r.source == "/Music") {
      played.push_back(r.clip);
    }
  }
  EXPECT_EQ(played,
            (std::vector<std::string>{"tone:400:1", "tone:500:1", "tone:300:1", "tone:400:1"}));
}

}  // namespace
}  // namespace stunt::test
