// Lane driving on the real endless scene: the held control's auto-repeat, the lane edges, the
// rear-end hit's slow-down and dodge, the collision gap, the booster's free hits and the camera
// that keeps its x.
#include "endless/PlayerControl.h"

#include <gtest/gtest.h>

#include "endless/EndlessTest.h"
#include "endless/InputManager.h"
#include "endless/PlayerFollowCamera.h"

namespace stunt::test {
namespace {

class PlayerControlTest : public EndlessTest {};

TEST_F(PlayerControlTest, HoldingLeftChangesOnThePressThenEveryTwoTenthsUntilTheEdge) {
  const InputManager* input = InputManager::Instance.Get();
  ASSERT_EQ(lanes->currentLane, 2);
  Key(platform::Key::Left, true);
  std::vector<int> requests;  // frames (from the press) that asked for a lane to the left
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    if (input->Left()) requests.push_back(frame);
  }
  Key(platform::Key::Left, false);
  Frames(1);  // the car takes the last request
  ASSERT_GE(requests.size(), 4u);
  EXPECT_EQ(requests[0], 0);  // on the press
  for (size_t k = 1; k < requests.size(); ++k) {
    const double gap = (requests[k] - requests[k - 1]) * double(kFrame);
    EXPECT_GE(gap, 0.2 - 1e-6) << k;
    EXPECT_LT(gap, 0.2 + kFrame) << k;
  }
  EXPECT_EQ(lanes->currentLane, 0);  // two changes; the edge keeps the lane
  // Every request played the lane-change sound, also those at the edge.
  EXPECT_EQ(recorder->Plays("lane_change"), static_cast<int>(requests.size()));
  // Released: no more requests.
  Frames(30);
  EXPECT_FALSE(input->Left());
}

TEST_F(PlayerControlTest, ALanePastTheEdgeKeepsTheIndex) {
  lanes->currentLane = 4;
  EXPECT_EQ(lanes->SwitchToRightLane(), lanes->CurrentLane());
  EXPECT_EQ(lanes->currentLane, 4);
  lanes->currentLane = 0;
  lanes->SwitchToLeftLane();
  EXPECT_EQ(lanes->currentLane, 0);
}

TEST_F(PlayerControlTest, ARearEndHitDividesTheSpeedByThreeAndDodgesTowardTheRoad) {
  struct Case {
    int lane, expected;
  };
  for (const Case& c : {Case{4, 3}, Case{0, 1}}) {
    HR_TrafficCar& traffic = Traffic();
    lanes->currentLane = c.lane;
    control->currentSpeed = 90;
    control->avoidFrequentCollisionTime = -1;
    Touch(traffic, {0, 0, -1});
    EXPECT_FLOAT_EQ(control->currentSpeed, 30) << c.lane;
    EXPECT_EQ(lanes->currentLane, c.expected) << c.lane;
    EXPECT_EQ(traffic.backCollisionTime, 1.5f);
  }
}

TEST_F(PlayerControlTest, TwoHitsWithinTheGapBothCountButOnlyTheFirstDodges) {
  HR_TrafficCar& traffic = Traffic();
  lanes->currentLane = 4;
  control->currentSpeed = 90;
  Touch(traffic, {0, 0, -1});
  Touch(traffic, {0, 0, -1});
  EXPECT_EQ(run->hit, 1);
  EXPECT_EQ(lanes->currentLane, 3);
  EXPECT_FLOAT_EQ(control->currentSpeed, 30);
}

TEST_F(PlayerControlTest, WithTheBoosterAHitCostsNothingAndWrecksTheTrafficCar) {
  HR_TrafficCar& traffic = Traffic();
  run->AddBoosterLifeTime(5);
  control->currentSpeed = 90;
  Touch(traffic, {0, 0, -1});
  EXPECT_EQ(run->hit, 3);
  EXPECT_FLOAT_EQ(control->currentSpeed, 90);
  EXPECT_TRUE(traffic.destroyed);
}

TEST_F(PlayerControlTest, TheCameraKeepsItsXWhileTheCarChangesLanes) {
  PlayerFollowCamera* camera = PlayerFollowCamera::instance.Get();
  ASSERT_NE(camera, nullptr);
  const float x = camera->transform().position().x;
  lanes->currentLane = 0;
  Seconds(3);
  EXPECT_LT(car->transform().position().x, -5);
  EXPECT_FLOAT_EQ(camera->transform().position().x, x);
  EXPECT_NEAR(camera->transform().position().z, car->transform().position().z - camera->distance,
              0.5);
}

TEST_F(PlayerControlTest, TheCarAcceleratesToItsTopSpeedAndKeepsToItsLane) {
  Seconds(8);
  EXPECT_NEAR(control->currentSpeed, control->topSpeed, 1);
  EXPECT_NEAR(run->playerRb->velocity().z, control->topSpeed / 3.6f, 2);
  EXPECT_NEAR(car->transform().position().x, 0, 0.2);
}

}  // namespace
}  // namespace stunt::test
