// The traffic pool and its cars on a small road of five lanes built here, with the real
// traffic templates: how many cars a pool builds, the window of the recycling and its strict
// ends, whole-metre placements ahead, the overlap test, lanes, and a car's speed by the road
// ahead, lane changes and hit reactions.
#include "endless/HR_TrafficPooling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "career/CareerTest.h"
#include "endless/HR_TrafficCar.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace stunt::test {
namespace {

// Builds a miniature road, five lane objects and a tagged camera, so that the pool can be checked
// without the endless scene. Tests make a pool with MakePool while its holder is inactive, then
// switch it on with Enable or build it directly. Those that place cars by hand disable the pool
// component afterwards, or its recycling would move them between frames. The derived single-car
// fixture reuses all this to check speed, hits and lane changes.
class TrafficPoolTest : public CareerTest {
 protected:
  TrafficPoolTest() : CareerTest(STUNT_CONTENT_DIR) {
    camera = world->CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<platform::Camera>();
    lanesRoot = world->CreateObject("Lanes");
    for (int k = 0; k < 5; ++k) {
      platform::GameObject* lane =
          world->CreateObject("Lane_" + std::to_string(k), &lanesRoot->transform());
      // Lane k lies at (k - 2) * 3.5, so lanes 0 to 4 sit at x = -7, -3.5, 0, 3.5 and 7, with lane
      // 2 in the middle.
      lane->transform().SetPosition({(k - 2) * 3.5f, 0, 0});
      laneObjects.push_back(lane);
    }
  }

  /// A pool of `templates` Traffic_00... each `frequence` times, inactive until enabled.
  HR_TrafficPooling* MakePool(int templates, int frequence, bool lifter = false) {
    platform::GameObject* holder = world->CreateObject("Pool");
    // Deactivated before the component is added, so the lanes and entries below are filled in
    // before the pool is first switched on.
    holder->SetActive(false);
    auto* pool = holder->AddComponent<HR_TrafficPooling>();
    for (platform::GameObject* lane : laneObjects) pool->lines.emplace_back(lane);
    for (int t = 0; t < templates; ++t) {
      TrafficCars entry;
      // The name has one digit appended to "Traffic_0", so `templates` must stay at 10 or below: t
      // = 10 would ask for "Traffic_010".
      entry.trafficCar = platform::TemplateRef("Traffic_0" + std::to_string(t));
      entry.frequence = frequence;
      pool->trafficCars.push_back(entry);
    }
    pool->LifterTruck = lifter;
    return pool;
  }

  void Enable(HR_TrafficPooling* pool) {
    pool->gameObject().SetActive(true);
    Frames(1);
  }

  platform::GameObject* camera = nullptr;
  platform::GameObject* lanesRoot = nullptr;
  std::vector<platform::GameObject*> laneObjects;
};

TEST_F(TrafficPoolTest, FiveTemplatesThreeTimesMakeFifteenCarsWhichEveryEnableReuses) {
  for (bool lifter : {false, true}) {
    HR_TrafficPooling* pool = MakePool(5, 3, lifter);
    Enable(pool);
    ASSERT_EQ(pool->cars().size(), 15u) << lifter;
    // A copy, not a reference: comparing against the live list would pass even if the second
    // enable had rebuilt it.
    const std::vector<platform::Ref<HR_TrafficCar>> first = pool->cars();
    pool->gameObject().SetActive(false);
    Enable(pool);
    EXPECT_EQ(pool->cars(), first) << lifter;
    // The first pool still exists in the second pass, so the world holds 15 + 15 cars, the
    // inactive ones included.
    EXPECT_EQ(world->FindAll<HR_TrafficCar>(true).size(), lifter ? 30u : 15u);
  }
}

TEST_F(TrafficPoolTest, APoolBuiltBeforeItsEnableBuildsNothingMoreWhenSwitchedOn) {
  HR_TrafficPooling* pool = MakePool(2, 2);
  pool->BuildTraffic();
  ASSERT_EQ(pool->cars().size(), 4u);
  for (const auto& car : pool->cars()) EXPECT_FALSE(car->gameObject().activeSelf());
  Enable(pool);
  EXPECT_EQ(pool->cars().size(), 4u);
  EXPECT_EQ(world->FindAll<HR_TrafficCar>(true).size(), 4u);
}

TEST_F(TrafficPoolTest, ACarExactlyAtTheWindowsEndsStaysAndOnePastIsPlacedAhead) {
  HR_TrafficPooling* pool = MakePool(1, 3);
  Enable(pool);
  pool->SetEnabled(false);  // place by hand, then let one frame of recycling run
  HR_TrafficCar& behind = *pool->cars()[0];
  HR_TrafficCar& ahead = *pool->cars()[1];
  HR_TrafficCar& past = *pool->cars()[2];
  // The window reaches from 100 m behind the camera to 250 m ahead. With the camera at 1000, cars
  // at 900 and 1250 are exactly on the ends and stay, while 899.5 is half a metre out and is
  // moved.
  camera->transform().SetPosition({0, 0, 1000});
  behind.transform().SetPosition({0, 0, 900});
  ahead.transform().SetPosition({0, 0, 1250});
  past.transform().SetPosition({0, 0, 899.5f});
  pool->AnimateTraffic();
  EXPECT_FLOAT_EQ(behind.transform().position().z, 900);
  EXPECT_FLOAT_EQ(ahead.transform().position().z, 1250);
  const float placed = past.transform().position().z - 1000;
  EXPECT_GE(placed, 150);
  EXPECT_LE(placed, 499);
  // Equal to its own rounding means a whole number of metres from the camera; the new x must also
  // agree with the lane number the car was given.
  EXPECT_FLOAT_EQ(placed, std::round(placed));
  EXPECT_FLOAT_EQ(past.transform().position().x, pool->LaneX(past.currentLine));
}

TEST_F(TrafficPoolTest, CarsSettleWithinTheWindowAheadOfTheCamera) {
  HR_TrafficPooling* pool = MakePool(5, 3);
  Enable(pool);
  // A placement can land up to 499 m ahead, beyond the window's 250 m, and is then drawn again on
  // a later frame. Thirty frames leave time for that; the bounds below are 150 and 250 widened by
  // 10 m.
  Frames(30);
  for (const auto& handle : pool->cars()) {
    const HR_TrafficCar* car = handle.Get();
    if (!car->gameObject().activeSelf()) continue;  // clipped: waits for its next turn
    const float z = car->transform().position().z;
    EXPECT_GE(z, 140) << car->gameObject().name();
    EXPECT_LE(z, 260) << car->gameObject().name();
  }
}

TEST_F(TrafficPoolTest, GetCarsOnLaneAndTheAdjacentLanes) {
  HR_TrafficPooling* pool = MakePool(1, 3);
  Enable(pool);
  pool->SetEnabled(false);
  const int lanes[] = {0, 0, 3};
  for (int k = 0; k < 3; ++k) {
    pool->cars()[size_t(k)]->currentLine = lanes[k];
    // All three stand at x = 0, the centre of lane 2, so the results below can only come from
    // currentLine.
    pool->cars()[size_t(k)]->transform().SetPosition({0, 0, 10.0f * k});
  }
  std::vector<HR_TrafficCar*> out;
  pool->GetCarsOnLane(0, out);
  EXPECT_EQ(out.size(), 2u);
  // `out` still holds two cars here, so finding it empty also shows that the call clears the list
  // it is given.
  pool->GetCarsOnLane(1, out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(pool->CheckAdjacentLanes(*pool->cars()[0]));  // lane 1 is empty
  // Only the lane number changes; the car stays 20 m further on, and that still counts as
  // occupying the neighbouring lane.
  pool->cars()[2]->currentLine = 1;
  EXPECT_TRUE(pool->CheckAdjacentLanes(*pool->cars()[0]));
}

class TrafficCarTest : public TrafficPoolTest {
 protected:
  void SetUp() override {
    pool = MakePool(1, 1);
    Enable(pool);
    // Stops the recycling, so the car stays where the tests put it.
    pool->SetEnabled(false);
    car = pool->cars()[0].Get();
    car->gameObject().SetActive(true);
    car->currentLine = 2;
    car->transform().SetPosition({0, 0, 0});
    Frames(1);
  }
  HR_TrafficPooling* pool = nullptr;
  HR_TrafficCar* car = nullptr;
};

TEST_F(TrafficCarTest, ItsSpeedFollowsTheFreeRoadAhead) {
  struct Case {
    float distance, share;
  };
  // The shares fit (distance - 10) / 50 held between 0 and 1: 30 gives 20 / 50 = 0.4, 50 gives
  // 0.8, 5 is held at 0. Braking is a separate, strict limit, so at 50 the car is below full speed
  // yet not braking.
  for (const Case& c : {Case{30, 0.4f}, Case{10, 0}, Case{5, 0}, Case{60, 1}, Case{50, 0.8f}}) {
    car->distance = c.distance;
    car->OnPhysicsStep();
    EXPECT_NEAR(car->desiredSpeed, c.share * car->maximumSpeed, 1e-3) << c.distance;
    EXPECT_EQ(car->brakingOn, c.distance < 50) << c.distance;
  }
  // Every 4 s the road counts as clear again.
  car->distance = 10;
  Seconds(4.1);
  EXPECT_FLOAT_EQ(car->distance, 50);
}

TEST_F(TrafficCarTest, ASideHitPushesItALaneOverOrWrecksItAtTheEdge) {
  platform::Collision none;
  // A hit on the right pushes to the left, from lane 2 to lane 1.
  car->OnCollisionWithPlayer(none, 10, CollisionDirection::RIGHT, 2);
  EXPECT_EQ(car->currentLine, 1);
  EXPECT_EQ(car->changingLines, ChangingLines::Left);
  EXPECT_FALSE(car->destroyed);
  // Lane 0 has nothing to its left, so the same hit wrecks the car instead, and as a trigger it no
  // longer blocks others.
  car->currentLine = 0;
  car->OnCollisionWithPlayer(none, 10, CollisionDirection::RIGHT, 2);
  EXPECT_TRUE(car->destroyed);
  EXPECT_TRUE(car->bodyCollider->isTrigger());
  // Restored after 3 s.
  Seconds(3.1);
  EXPECT_FALSE(car->destroyed);
  EXPECT_FALSE(car->bodyCollider->isTrigger());
}

TEST_F(TrafficCarTest, AChangeStartedOnAnOuterLaneBlocksFurtherChanges) {
  car->currentLine = 0;
  car->transform().SetPosition({-7, 0, 0});
  car->ChangeLines();
  // Lane 1 is the only neighbour of lane 0, so the target is certain. The state stays at Right,
  // which makes the second call do nothing.
  EXPECT_EQ(car->currentLine, 1);
  EXPECT_EQ(car->changingLines, ChangingLines::Right);
  car->ChangeLines();
  EXPECT_EQ(car->currentLine, 1);
  // A middle lane keeps its freedom.
  car->OnReAligned();
  car->currentLine = 2;
  car->ChangeLines();
  // From the middle either neighbour is a valid choice, so only leaving lane 2 is checked.
  EXPECT_NE(car->currentLine, 2);
  EXPECT_EQ(car->changingLines, ChangingLines::Straight);
}

}  // namespace
}  // namespace stunt::test
