// Barrel roll: the turns a ramp gives by speed, the speed floor, neutral ramps, the start-angle
// adjustment, a roll ignored during a roll but not during the settle, the settle onto the road
// height over 0.3 s with the landing after it, and the jump's end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StuntTest.h"
#include "course/RollTrigger.h"
#include "platform/core/Math.h"

namespace stunt::test {
namespace {

using platform::Vector3;

class BarrelRollTest : public StuntTest {
 protected:
  void SetUp() override {
    car = MakeCar();
    SpawnAt(0.5f);
    ramp = Volume("RollRamp", {0, 1, 0}, {12, 4, 2});
    trigger = ramp->AddComponent<RollTrigger>();
    Frames(2);
  }
  /// Puts the car just short of the ramp at `speed` along +Z; the ramp is met in the next step.
  void Approach(float speed) {
    car->transform().SetPositionAndRotation({0, 1, -3.2f}, platform::math::Identity());
    BodyOf(*car).SetVelocity({0, 0, speed});
  }
  /// Frames until the roll and its settle are over (at most 10 s); the angle turned on the way.
  float RollToTheEnd() {
    float turned = 0;
    platform::Quaternion last = car->transform().rotation();
    for (int i = 0; i < 600 && (roller->isDoingBarrelRoll || run->landings == 0); ++i) {
      Frames(1);
      turned += platform::math::Angle(last, car->transform().rotation());
      last = car->transform().rotation();
    }
    return turned;
  }
  /// The last frame of a turn may carry it a frame's worth of angle past the end.
  bool Upright() const {
    return platform::math::Angle(car->transform().rotation(), platform::math::Identity()) < 10;
  }

  platform::GameObject* car = nullptr;
  platform::GameObject* ramp = nullptr;
  RollTrigger* trigger = nullptr;
};

TEST_F(BarrelRollTest, TheTurnsFollowTheSpeedWithBothEndsExclusive) {
  const struct {
    float speed;
    int turns;
  } cases[] = {{40, 3}, {40.5f, 1}, {50, 1}, {59.9f, 1}, {60, 3},
               {65, 2}, {69.9f, 2}, {70, 3}, {80, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(RollTrigger::FindRollCountByVelocity(c.speed), c.turns) << c.speed;
  }
}

TEST_F(BarrelRollTest, ARampPassedFastEnoughRollsTheCarByItsSpeedAndLandsIt) {
  const struct {
    float speed;
    int turns;
    const char* line;  // the roll's timing as logged
  } cases[] = {{50, 1, "Time = 1     Duration = 1"},
               {65, 2, "Time = 1.3     Duration = 0.65"},
               {80, 3, "Time = 1.6     Duration = 0.53333336"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    run->landings = 0;
    const int explosions = driver->explosions;
    driver->SetEnabled(false);
    Approach(c.speed);
    Frames(2);
    ASSERT_TRUE(roller->isDoingBarrelRoll);
    EXPECT_EQ(trigger->rollCount, c.turns);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(static_cast<int>(trigger->rollRotationAxies), trigger->rand);

    const float turned = RollToTheEnd();
    EXPECT_NEAR(turned, 360.0f * c.turns, 25) << "about axis " << trigger->rand;
    EXPECT_TRUE(Upright());
    EXPECT_EQ(run->landings, 1);
    EXPECT_TRUE(driver->enabled()) << "the car drives again after the landing";
    EXPECT_EQ(driver->explosions, explosions + 1) << "the traffic around the landing is wrecked";
    EXPECT_NEAR(car->transform().position().y, 0.5f, 1e-4f);
  }
}

TEST_F(BarrelRollTest, BelowTheFloorNothingRollsAndAtItThreeTurns) {
  Approach(39.9f);
  Frames(3);
  EXPECT_FALSE(roller->isDoingBarrelRoll);
  EXPECT_FALSE(log.Contains("Time = "));

  Approach(40);
  Frames(3);
  EXPECT_TRUE(roller->isDoingBarrelRoll);
  EXPECT_EQ(trigger->rollCount, 3);
}

TEST_F(BarrelRollTest, ANeutralRampTurnsNothingButStillLands) {
  trigger->rollDirection = RollDirection::Neutral;
  trigger->automaticRollCount = false;
  trigger->rollCount = 3;
  Approach(80);
  Frames(2);
  EXPECT_EQ(trigger->rollCount, 1);
  EXPECT_TRUE(log.Contains("Time = 1.6     Duration = 1.6"));
  EXPECT_LT(RollToTheEnd(), 1e-3f);
  EXPECT_EQ(run->landings, 1);
}

TEST_F(BarrelRollTest, AnythingButThePlayerIsIgnoredAndACarWithoutARollerIsNamed) {
  car->SetTag("Traffic");
  Approach(65);
  Frames(3);
  EXPECT_FALSE(roller->isDoingBarrelRoll);

  platform::GameObject* other = Body("Truck", "Player", {0, 1, -3.2f}, {2, 1, 4});
  BodyOf(*other).SetVelocity({0, 0, 65});
  Frames(3);
  EXPECT_TRUE(log.Contains("No BarrelRoll Component Found On Triggered Object Truck"));
}

TEST_F(BarrelRollTest, TheFirstTurnStartsFromTheAdjustedAngle) {
  // One turn of one second at 50 m/s; the roll's first step (a sixtieth of the turn) runs at
  // once.
  const struct {
    RollDirection direction;
    float pitch;  // the car's pitch when the roll starts
    float first;  // its pitch after the first step
  } cases[] = {{RollDirection::Left, 350, 1 + 359.0f / 60},
               {RollDirection::Left, 30, 30 + 330.0f / 60},
               {RollDirection::Right, 10, 359 - 359.0f / 60},
               {RollDirection::Right, 300, 300 - 300.0f / 60}};
  BodyOf(*car).SetVelocity({0, 0, 50});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    car->transform().SetEulerAngles({c.pitch, 0, 0});
    roller->DoBarrelRoll(RollAxies::X, c.direction, 1);
    EXPECT_NEAR(car->transform().eulerAngles().x, c.first, 0.01f);
    roller->StopAllRoutines();
    roller->isDoingBarrelRoll = false;
  }
}

TEST_F(BarrelRollTest, ARollDuringARollIsIgnoredButOneDuringTheSettleStarts) {
  BodyOf(*car).SetVelocity({0, 0, 50});
  roller->DoBarrelRoll(RollAxies::Z, RollDirection::Left, 1);
  Frames(30);
  roller->DoBarrelRoll(RollAxies::X, RollDirection::Right, 3);
  EXPECT_FALSE(log.Contains("Duration = 0.33333334")) << "the second request was taken";

  for (int i = 0; i < 120 && roller->isDoingBarrelRoll; ++i) Frames(1);
  ASSERT_FALSE(roller->isDoingBarrelRoll);
  ASSERT_EQ(run->landings, 0) << "the settle is still running";
  roller->DoBarrelRoll(RollAxies::X, RollDirection::Right, 3);
  EXPECT_TRUE(roller->isDoingBarrelRoll);
  EXPECT_TRUE(log.Contains("Duration = 0.33333334"));
}

TEST_F(BarrelRollTest, HittoGroundSettlesOntoTheRoadOverAThirdOfASecondThenEndsTheJump) {
  car->transform().SetPosition({2, 5, 30});
  run->Jump = true;
  camera->shaking = true;
  driver->SetEnabled(false);
  roller->HittoGround();
  const double start = world->time().gameTime();
  float last = 5;
  while (run->landings == 0 && world->time().gameTime() < start + 1) {
    Frames(1);
    const float y = car->transform().position().y;
    EXPECT_LE(y, last) << "the car never rises";
    last = y;
    if (world->time().gameTime() < start + BarrelRoller::kSettleSeconds - 1.5 * kFrame) {
      EXPECT_GT(y, 0.5f) << "not down before 0.3 s";
      EXPECT_EQ(run->landings, 0);
    }
  }
  EXPECT_NEAR(world->time().gameTime() - start, BarrelRoller::kSettleSeconds, 1.5 * kFrame);
  EXPECT_NEAR(car->transform().position().y, 0.5f, 1e-5f);
  EXPECT_NEAR(car->transform().position().x, 2, 1e-5f);
  EXPECT_NEAR(car->transform().position().z, 30, 1e-5f);
  EXPECT_TRUE(driver->enabled());
  EXPECT_EQ(driver->explosions, 1);

  // The jump ends half a second after the landing.
  Seconds(0.45);
  EXPECT_TRUE(run->Jump);
  EXPECT_TRUE(camera->shaking);
  Seconds(0.1);
  EXPECT_FALSE(run->Jump);
  EXPECT_FALSE(camera->shaking);
}

// The run ended mid-jump and the car was hidden with its roll half done: a revive shows it
// again in the air, and it comes down onto the road and drives on rather than flying off.
TEST_F(BarrelRollTest, ACarHiddenMidRollLandsWhenShownAgain) {
  driver->SetEnabled(false);
  BodyOf(*car).SetVelocity({0, 0, 65});
  roller->DoBarrelRoll(RollAxies::X, RollDirection::Left, 2);
  Frames(20);
  car->SetActive(false);
  Seconds(1);
  ASSERT_EQ(run->landings, 0);
  car->transform().SetPosition({0, 6, 80});
  car->SetActive(true);
  Seconds(BarrelRoller::kSettleSeconds + 0.1);
  EXPECT_EQ(run->landings, 1);
  EXPECT_FALSE(roller->isDoingBarrelRoll);
  EXPECT_TRUE(driver->enabled());
  EXPECT_NEAR(car->transform().position().y, 0.5f, 1e-5f);
  // Shown again after a landing, it does not land twice.
  car->SetActive(false);
  car->SetActive(true);
  Seconds(1);
  EXPECT_EQ(run->landings, 1);
}

}  // namespace
}  // namespace stunt::test
