// Player on the course fixture: lives, the revive offer and its limit, the game over, the
// pickup and save-point messages, the boost push and field of view, the course camera's slow
// motion, and the finish sequence through to the level controller.
#include "course/Player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CourseTest.h"
#include "game/RaceRankingLink.h"
#include "persistence/PreferenceKeys.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"

namespace stunt::test {
namespace {

using platform::Vector3;

/// A race ranking that only counts how often it was stopped.
class StoppedRanking : public platform::Component, public RaceRankingLink {
  STUNT_COMPONENT(StoppedRanking, platform::Component)
 public:
  // Only the number of calls is kept, so the finish test can tell a single stop from a repeated
  // one.
  void StopUpdatingRanks() override { ++stops; }
  std::vector<const RacerLink*> GetRacerVehicles() const override { return {}; }
  int stops = 0;
};
STUNT_REGISTER_COMPONENT(StoppedRanking, "CourseTestRanking")

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  // Each axis is checked on its own, so a failure names the axis that is off. The tolerance is per
  // axis, not for the distance as a whole.
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class PlayerTest : public CourseTest {
 protected:
  // The assertions are fatal: when one fails here, googletest skips the test body, which uses
  // player and manager without checking them.
  void SetUp() override {
    MakeAds();
    StartLevel(1, 1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(manager, nullptr);
    // The tests move the car through Car() but look at its effects by path under /Cars/Car0, so
    // both must name the same object.
    ASSERT_EQ(&Car(), Object("/Cars/Car0"));
  }
  Vector3 CarPosition() const { return Car().transform().position(); }
  // Goes through player on each call, so a test that starts the level again should call it again
  // rather than keep the old reference.
  platform::RigidBody& Body() const { return *player->_rb; }
  // Works only while the camera hangs under its mount. The finish detaches it, so the finish test
  // looks it up at /VehicleCam instead.
  platform::ChaseCamera& Chase() const {
    return *Object("/CameraMount/VehicleCam")->GetComponent<platform::ChaseCamera>();
  }
  bool RevivePanelShown() const { return Shown("/Canvas/RevivePanel"); }
  // Takes the offer in two steps, the request through ReviveController and then the video, so the
  // tests look at the panel and the car only after both.
  void Revive() {
    ReviveController::instance->ShowReviveVide();
    WatchVideo();
  }
};

// Four crashes in a row: the first spends the last life (1 to 0) and still resets the car, the
// second and third bring an offer, and the fourth ends the run.
TEST_F(PlayerTest, TheLastLifeResetsTheCarThenTwoRevivesAndThenTheRunEnds) {
  manager->live = 1;
  // The start pose doubles as the first save position, so every reset in this test is measured
  // against (0, 1, 0).
  ExpectNear(player->Saveposition, Vector3(0, 1, 0));

  DriveInto("/Course/Crash");
  EXPECT_EQ(manager->live, 0);
  EXPECT_EQ(TextOf("/Canvas/Life"), "0");
  ExpectNear(CarPosition(), Vector3(0, 1, 0));
  ExpectNear(Body().velocity(), Vector3(0));
  // An ordinary reset leaves the camera on the car; compare the game over below, which takes its
  // target away.
  EXPECT_EQ(Chase().target(), player->rcc.Get());
  EXPECT_FALSE(RevivePanelShown());

  for (int granted = 1; granted <= 2; ++granted) {
    DriveInto("/Course/Crash");
    ASSERT_TRUE(RevivePanelShown()) << "revive " << granted;
    // While the offer waits the car stays where it crashed. It goes back to the save position only
    // once the revive is granted.
    ExpectNear(CarPosition(), Object("/Course/Crash")->transform().position());
    EXPECT_TRUE(gm().GameStatus.empty());

    Revive();
    EXPECT_FALSE(RevivePanelShown());
    // The counter holds the revives already granted: 1 after the first pass, 2 after the second,
    // and at 2 the next crash gets no offer.
    EXPECT_EQ(Player::RevivalPanneloption, granted);
    EXPECT_EQ(manager->live, 0) << "a revive spends no life";
    ExpectNear(CarPosition(), Vector3(0, 1, 0));
  }

  // Counted just before the last crash, so the one extra vibration expected below belongs to the
  // game over and not to the earlier crashes.
  const int vibrations = services->device.VibrationCount();
  DriveInto("/Course/Crash");
  EXPECT_FALSE(RevivePanelShown()) << "no third revive";
  EXPECT_EQ(gm().GameStatus, "Loose");
  // The counter is static and outlives the level scene, so the game over itself has to bring it
  // from 2 back to 0 for the next run.
  EXPECT_EQ(Player::RevivalPanneloption, 0);
  EXPECT_EQ(Chase().target(), nullptr);
  EXPECT_EQ(services->device.VibrationCount(), vibrations + 1);
  EXPECT_TRUE(log.Contains("Level end: level 1 lost, reason 0"));
}

TEST_F(PlayerTest, TheCarIsHeldStillWhileTheReviveOfferWaits) {
  // With no life left, the very first crash leads straight to the offer.
  manager->live = 0;
  DriveInto("/Course/Crash");
  ASSERT_TRUE(RevivePanelShown());
  // The hold has two halves, a kinematic body and the player's control switched off. The revive
  // has to undo both, or the car comes back unable to drive.
  EXPECT_TRUE(Body().isKinematic());
  EXPECT_FALSE(player->rcc->playerControl());
  const Vector3 at = CarPosition();
  Seconds(2);
  ExpectNear(CarPosition(), at);

  Revive();
  EXPECT_FALSE(Body().isKinematic());
  EXPECT_TRUE(player->rcc->playerControl());
  ExpectNear(CarPosition(), Vector3(0, 1, 0));

  // The level lost while the offer waits (its time ran out): the offer goes.
  DriveInto("/Course/Crash");
  ASSERT_TRUE(RevivePanelShown());
  gm().GameLoose(1);
  Frames(1);
  EXPECT_FALSE(RevivePanelShown());
}

// Each case holds the car still and watches the lives on both sides of the stuck limit. The
// controls must be on for the wait to cost a life; the throttle need not be down.
TEST_F(PlayerTest, ACarThatCannotMoveWhileDrivenCountsAsCrashed) {
  const struct {
    const char* what;
    bool controls;
    float throttle;
    bool resets;
  } cases[] = {
      {"gas down, going nowhere", true, 1, true},
      // No road under the fixture's car: its wheels hang in the air.
      {"hung with no pedal down", true, 0, true},
      {"before the controls come on", false, 1, false},
  };
  for (const auto& c : cases) {
    // A fresh level for each case, so that neither the time already spent stuck nor the kinematic
    // body carries over from the case before.
    StartLevel(1, 1);
    Object("/Canvas/LeftControl")->SetActive(c.controls);
    platform::CarController& car = *player->rcc;
    car.SetExternallyControlled(true);
    Body().SetIsKinematic(true);  // hung: nothing the wheels do moves it
    car.SetThrottleInput(c.throttle);
    const int lives = manager->live;
    // The two checks lie half a second before and half a second after kStuckSeconds, which leaves
    // room for the frames it takes to notice the car and reset it.
    Seconds(Player::kStuckSeconds - 0.5);
    EXPECT_EQ(manager->live, lives) << c.what;
    Seconds(1);
    EXPECT_EQ(manager->live, c.resets ? lives - 1 : lives) << c.what;
  }
}

TEST_F(PlayerTest, GameOverStartsTheNextRunWithTwoRevivesAgain) {
  // Stands for a run that has used one of its two revives, so the return to 0 below is a real
  // change.
  Player::RevivalPanneloption = 1;
  manager->live = 0;
  // Calls the reset directly instead of driving into a crash volume; with no lives it raises the
  // same offer.
  player->Reset();
  ASSERT_TRUE(RevivePanelShown());
  // Declining the offer is a game over too: the level is lost and the counter is cleared, just as
  // when the revives run out.
  ReviveController::instance->ReviveNothanks();
  EXPECT_FALSE(RevivePanelShown());
  EXPECT_EQ(Player::RevivalPanneloption, 0);
  EXPECT_EQ(gm().GameStatus, "Loose");

  // The next run, in a fresh level scene: its lives spent, the offer is back.
  StartLevel(1, 1);
  manager->live = 0;
  player->Reset();
  EXPECT_TRUE(RevivePanelShown());

  Player::RevivalPanneloption = 2;
  // Static state would otherwise leak from one test into the next, so both the counter and the
  // instance must be cleared here.
  platform::ProcessStatics::ResetAll();
  EXPECT_EQ(Player::RevivalPanneloption, 0);
  EXPECT_FALSE(Player::instance);
}

// The pickup's timer hides all four labels 2 s after the pickup, whoever showed them. A save point
// reached at 1 s therefore keeps its message for about one second.
TEST_F(PlayerTest, ASavePointOneSecondAfterAPickupLosesItsMessageWithThePickups) {
  // DriveInto returns the game time of the entry, and the StepUntil calls below count from it.
  const double pickup = DriveInto("/Course/Magnet");
  EXPECT_TRUE(Shown("/Canvas/Magnet"));
  EXPECT_FALSE(Shown("/Canvas/SavePoint"));
  EXPECT_TRUE(save().Magnet);
  EXPECT_EQ(Object("/Course/Magnet"), nullptr);
  EXPECT_EQ(recorder->Plays("tone:1100:0.1", "LevelManager"), 1);

  StepUntil(pickup, 1);
  DriveInto("/Course/SavePoint");
  EXPECT_TRUE(Shown("/Canvas/SavePoint"));
  EXPECT_FALSE(Shown("/Canvas/Magnet"));
  EXPECT_EQ(Object("/Course/SavePoint"), nullptr) << "gone after its pose was taken";
  ExpectNear(player->Saveposition, Vector3(180, 1, 0));
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(player->Saverotation).y), 45, 1e-3);

  // The checks stand one and a half frames before the limit and half a frame after it, never on
  // it, so rounding in the summed frame times cannot tip them to the wrong side.
  StepUntil(pickup, 2 - 1.5 * kFrame);
  EXPECT_TRUE(Shown("/Canvas/SavePoint"));
  StepUntil(pickup, 2 + 0.5 * kFrame);
  for (const char* label : {"Magnet", "Gift", "Nitro", "SavePoint"}) {
    EXPECT_FALSE(Shown(std::string("/Canvas/") + label)) << label;
  }
  // Two seconds after the save point's own entry have now passed as well, and the label is still
  // off.
  StepUntil(pickup, 3.2);
  EXPECT_FALSE(Shown("/Canvas/SavePoint"));

  // A crash now puts the car back at the save point.
  DriveInto("/Course/Crash");
  ExpectNear(CarPosition(), Vector3(180, 1, 0));
}

TEST_F(PlayerTest, PickupsStartAndTheirSounds) {
  DriveInto("/Course/Coin");
  EXPECT_EQ(manager->CoinsCOunt, 10);
  EXPECT_EQ(Object("/Course/Coin"), nullptr);
  DriveInto("/Course/GiftBox");
  // The coin gave 10 and the gift box adds 100, hence 110.
  EXPECT_EQ(manager->CoinsCOunt, 110);
  EXPECT_TRUE(Shown("/Canvas/Gift"));
  // Drained to a fifth first, so that the refill to 1 shows.
  manager->BoastFiller->SetFillAmount(0.2f);
  DriveInto("/Course/Nitro");
  EXPECT_FLOAT_EQ(manager->BoastFiller->fillAmount(), 1);
  EXPECT_TRUE(Shown("/Canvas/Nitro"));
  EXPECT_FALSE(Shown("/Canvas/Gift"));
  EXPECT_FALSE(gm().TimeStart);
  DriveInto("/Course/Start");
  EXPECT_TRUE(gm().TimeStart);
  for (const char* clip : {"tone:1000:0.1", "tone:1200:0.1", "tone:1300:0.1"}) {
    EXPECT_EQ(recorder->Plays(clip, "LevelManager"), 1) << clip;
  }
}

// The limit of 40 is inclusive: a car at exactly 40 is pushed, one at 40.01 is not, though both
// get the effect and the wider view.
TEST_F(PlayerTest, TheBoostPushesASlowCarAlongItsForwardAxisOnce) {
  struct Case {
    float speed;
    bool pushed;
  };
  for (const Case c : {Case{40.0f, true}, Case{40.01f, false}}) {
    SCOPED_TRACE(c.speed);
    StartLevel(1, 1);
    PreferenceKeys::SelectedBooster.Set(services->preferences, 2);
    // Facing +x and sliding backwards along z.
    Car().transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    Frames(2);
    // The slide is at right angles to the car's heading, so the result tells a replaced velocity
    // from an added one: a pushed car ends at (45, 0, 0) with nothing left along z.
    Body().SetVelocity({0, 0, -c.speed});
    const float fov = player->Playercam->fieldOfView;
    manager->_FieldViewBool = true;
    Frames(1);
    EXPECT_TRUE(Shown("/Cars/Car0/Nitro2"));
    EXPECT_FALSE(Shown("/Cars/Car0/Nitro0"));
    ExpectNear(Body().velocity(), c.pushed ? Vector3(45, 0, 0) : Vector3(0, 0, -c.speed), 1e-3f);
    // Each frame closes a share of 2 * frame time of the gap to 110. For example, from 60 with a
    // frame of 0.02 s the view goes to 60 + 50 * 0.04 = 62.
    EXPECT_NEAR(player->Playercam->fieldOfView, fov + (110 - fov) * 2 * kFrame, 1e-3);

    // Held on, it widens the view but pushes no more.
    Body().SetVelocity({0, 0, -10});
    Frames(1);
    ExpectNear(Body().velocity(), Vector3(0, 0, -10), 1e-3f);
    EXPECT_GT(player->Playercam->fieldOfView, fov + (110 - fov) * 2 * kFrame);

    manager->BoastUp();
    const float released = player->Playercam->fieldOfView;
    Frames(1);
    EXPECT_FALSE(Shown("/Cars/Car0/Nitro2"));
    EXPECT_FALSE(player->boolparticle);
    EXPECT_EQ(player->Playercam->fieldOfView, released) << "nothing narrows the view again";
  }
}

TEST_F(PlayerTest, TheSecondBoostPushesBelowFiftyAndWidensAfterTheFirstUntilDelay2) {
  // Nothing in the game switches the second boost on yet; it is set here by hand.
  Body().SetVelocity({0, 0, -45});
  player->boast = true;
  manager->_FieldViewBool = true;
  const float fov = player->Playercam->fieldOfView;
  Frames(1);
  const float t = 2 * kFrame;
  const float first = fov + (110 - fov) * t;
  // The two boosts widen the view one after the other in the same frame, the second starting from
  // the first's result. For example, with t = 0.04 and a view of 60: 62 after the first, then 62 +
  // 58 * 0.04 = 64.32.
  EXPECT_NEAR(player->Playercam->fieldOfView, first + (120 - first) * t, 1e-3);
  // Too fast for the first boost's push, and its mark stops the second's.
  ExpectNear(Body().velocity(), Vector3(0, 0, -45), 1e-3f);

  manager->BoastUp();
  Body().SetVelocity({0, 0, -49.9f});
  // Clears by hand the mark that stopped the second push above; the speed of 49.9 then lies just
  // under its limit.
  player->boolparticle = false;
  Frames(1);
  ExpectNear(Body().velocity(), Vector3(0, 0, 45), 1e-3f);  // below 50 the second pushes
  EXPECT_TRUE(Shown("/Cars/Car0/Nitro0")) << "kept while the second boost is on";

  player->Delay2();
  EXPECT_FALSE(player->boast);
  Frames(1);
  EXPECT_FALSE(Shown("/Cars/Car0/Nitro0"));
}

TEST_F(PlayerTest, TheCourseCameraHalvesTimeUntilCamDelayWhichAlsoHidesTheNitro) {
  manager->_FieldViewBool = true;
  Frames(1);
  ASSERT_TRUE(Shown("/Cars/Car0/Nitro0"));
  const double entered = DriveInto("/Course/ChangeCamera");
  // The frame of the entry still ran at full speed; from there 2 s of game time at half
  // speed take 4 s of real time.
  const double real = world->time().realTime();
  EXPECT_DOUBLE_EQ(world->time().gameTime(), entered);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.5f);
  EXPECT_TRUE(Shown("/Course/ChangeCamera/CourseCam"));
  EXPECT_EQ(player->ScndCam.Get(), Object("/Course/ChangeCamera/CourseCam"));

  while (world->time().realTime() < real + 4 - 1.5 * kFrame) Frames(1);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.5f);
  while (world->time().realTime() < real + 4 + 0.5 * kFrame) Frames(1);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1);
  EXPECT_FALSE(Shown("/Course/ChangeCamera/CourseCam"));
  EXPECT_FALSE(Shown("/Cars/Car0/Nitro0")) << "hidden though the boost is still held";
  // Holding the boost on is no new press: the effect comes back only after a frame in which the
  // flag was off, as the last steps show.
  manager->_FieldViewBool = true;
  Frames(3);
  EXPECT_FALSE(Shown("/Cars/Car0/Nitro0")) << "the shown mark stayed set";

  manager->_FieldViewBool = false;
  Frames(1);
  manager->_FieldViewBool = true;
  Frames(1);
  EXPECT_TRUE(Shown("/Cars/Car0/Nitro0")) << "released and held anew";
}

TEST_F(PlayerTest, TheFinishWithoutARankingRunsTheWholeSequenceToTheLevelController) {
  platform::CarController& car = *player->rcc;
  const int vibrations = services->device.VibrationCount();
  const double finish = DriveInto("/Course/Finish");
  EXPECT_EQ(services->device.VibrationCount(), vibrations + 1);
  EXPECT_FALSE(Shown("/Canvas/ResetButton"));
  EXPECT_TRUE(gm().Drag);
  EXPECT_FALSE(car.playerControl());
  // The input no longer comes from the player: the game itself holds the handbrake and the
  // steering at full.
  EXPECT_TRUE(car.externallyControlled());
  EXPECT_EQ(car.handbrakeInput(), 1);
  EXPECT_EQ(car.steerInput(), 1);
  EXPECT_FLOAT_EQ(Body().drag(), 2);
  platform::GameObject* camera = Object("/VehicleCam");
  ASSERT_NE(camera, nullptr) << "the chase camera is detached from its mount";
  EXPECT_EQ(camera->GetComponent<platform::ChaseCamera>()->target(), nullptr);

  StepUntil(finish, 1.4 - 1.5 * kFrame);
  EXPECT_TRUE(Shown("/VehicleCam"));
  EXPECT_FALSE(Shown("/Cars/Car0/Celebration"));
  StepUntil(finish, 1.4 + 0.5 * kFrame);
  EXPECT_FALSE(Shown("/VehicleCam"));
  EXPECT_FALSE(Shown("/Canvas/GamePlayBG"));
  EXPECT_TRUE(Shown("/Cars/Car0/Celebration"));
  EXPECT_EQ(recorder->Plays("tone:1500:0.5", "LevelManager"), 1);

  StepUntil(finish, 2.9 - 1.5 * kFrame);
  EXPECT_FALSE(manager->complete);
  EXPECT_FALSE(log.Contains("Level end: level 1 won"));
  StepUntil(finish, 2.9 + 0.5 * kFrame);
  EXPECT_TRUE(manager->complete);
  EXPECT_FALSE(Shown("/Canvas/UI"));
  EXPECT_EQ(gm().Objectives, 0);
  EXPECT_TRUE(log.Contains("Level end: level 1 won"));
  // Without a ranking in the scene the sequence must not log an error; a failure prints the line
  // in question.
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
  }
}

// A car still rolling after the level is decided (a target level leaves it in the player's
// hands) may reach a crash volume: the result panel keeps the screen.
TEST_F(PlayerTest, ACrashAfterTheLevelIsDecidedSpendsNoLifeAndOffersNoRevive) {
  for (const bool won : {true, false}) {
    StartLevel(1, 1);
    // Each case is set up so that a crash would show: with 0 lives a live level would offer a
    // revive, with 1 it would spend it.
    manager->live = won ? 0 : 1;
    if (won) {
      gm().Objectives = 1;
      gm().TaskComplete();
    } else {
      gm().GameLoose(1);
    }
    ASSERT_TRUE(controller->LevelEnded()) << won;
    const Vector3 at = CarPosition();
    player->Reset();
    Frames(1);
    EXPECT_FALSE(RevivePanelShown()) << won;
    EXPECT_EQ(manager->live, won ? 0 : 1) << won;
    // The wider tolerance allows for the little a free body moves in one frame, yet a reset to the
    // save position would still be noticed if the car had left it.
    ExpectNear(CarPosition(), at, 0.05f);
  }
}

TEST_F(PlayerTest, TheFinishStopsTheRaceRankingWhenThereIsOne) {
  // Created after the level has started, so the finish must also find a ranking that was not there
  // when the player was set up.
  auto* ranking = world->CreateObject("Ranking")->AddComponent<StoppedRanking>();
  DriveInto("/Course/Finish");
  EXPECT_EQ(ranking->stops, 1);
}

// A missing effect costs only the visuals: the boost is still marked as running and the car at 10
// is still pushed to 45.
TEST_F(PlayerTest, ANitroEntryMissingForTheBoosterIsLoggedAndTheBoostGoesOn) {
  PreferenceKeys::SelectedBooster.Set(services->preferences, 6);
  Body().SetVelocity({0, 0, 10});
  manager->_FieldViewBool = true;
  Frames(1);
  EXPECT_TRUE(log.Contains("NitroParticle has no effect for booster 6 !"));
  EXPECT_TRUE(player->boolparticle);
  ExpectNear(Body().velocity(), Vector3(0, 0, 45), 1e-3f);
}

}  // namespace
}  // namespace stunt::test
