// The computer racer on a closed waypoint chain, and the chase camera.
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/vehicle/AiRacer.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/WaypointChain.h"

namespace stunt::test {
namespace {

using platform::AiRacer;
using platform::ChaseCamera;
using platform::WaypointChain;

// Checks a computer driver on a four-corner route and a camera that trails a car. The racer gets
// its chain, speed and lap count first and sets off on Restart; the test then follows its waypoint
// and remaining distance frame by frame. The camera works from SetTarget until ClearTarget, and
// its position is judged relative to the moving car.
class RacerTest : public VehicleFixture {};

TEST_F(RacerTest, AiCarPassesEveryWaypointOfAClosedChainInOrder) {
  Ground({0, -0.5f, 0}, {400, 1, 400});
  GameObject* route = world->CreateObject("Waypoints");
  auto* chain = route->AddComponent<WaypointChain>();
  const Vector3 corners[] = {{0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    world->CreateObject("wp" + std::to_string(i), &route->transform())
        ->transform()
        .SetPosition(corners[i]);
  }
  // Three legs of 60 m lead from the first corner to the last. The way back from the last corner
  // to the first is not counted, so the length from index 3 is 0.
  EXPECT_FLOAT_EQ(chain->PathLengthFrom(0), 180.0f);
  EXPECT_FLOAT_EQ(chain->PathLengthFrom(3), 0.0f);
  platform::CarController* car = Car("opponent", {0, 0.1f, 5});
  auto* ai = car->gameObject().AddComponent<AiRacer>();
  ai->waypoints = chain;
  ai->targetSpeed = 50;
  ai->laps = 1;
  Seconds(2);
  EXPECT_LT(car->speed(), 1.0f) << "waits for Restart";
  ai->Restart();
  EXPECT_TRUE(car->externallyControlled());
  // Starts with the current waypoint and grows when it changes, so a skipped, repeated or swapped
  // waypoint would show in the final comparison.
  std::vector<int> visited{ai->currentWaypoint()};
  float lastRemaining = ai->RemainingDistance();
  bool shrinking = true;
  for (int i = 0; i < 60 * 60 && !ai->finished(); ++i) {
    Frames(1);
    // The remaining distance may jump when the waypoint changes, so it is compared only between
    // frames with the same waypoint, with 0.5 of slack.
    if (ai->currentWaypoint() != visited.back()) {
      visited.push_back(ai->currentWaypoint());
    } else if (ai->RemainingDistance() > lastRemaining + 0.5f) {
      shrinking = false;
    }
    lastRemaining = ai->RemainingDistance();
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3})) << "then the lap ends at 0";
  EXPECT_TRUE(ai->finished());
  EXPECT_EQ(ai->lap(), 1);
  EXPECT_TRUE(shrinking) << "the remaining distance only falls between waypoints";
  Seconds(6);
  EXPECT_LT(car->speed(), 2.0f) << "stops after its laps";
}

TEST_F(RacerTest, ChaseCameraStaysBehindItsTargetAndStopsWhenCleared) {
  Ground({0, -0.5f, 0}, {400, 1, 1000});
  platform::CarController* car = Car("car", {0, 0.1f, -400});
  GameObject* rig = world->CreateObject("VehicleCam");
  GameObject* pivot = world->CreateObject("Pivot", &rig->transform());
  auto* cam = rig->AddComponent<ChaseCamera>();
  cam->SetTarget(car);
  car->SetThrottleInput(1);
  Seconds(5);
  // The offset measured along the car's forward axis: negative means the camera is behind. It is
  // worked out anew on each call, so it also holds after the turn.
  auto behind = [&] {
    Vector3 off = rig->transform().position() - car->transform().position();
    return glm::dot(off, car->transform().forward());
  };
  EXPECT_LT(behind(), -cam->distance * 0.5f);
  EXPECT_NEAR(rig->transform().position().x, car->transform().position().x, 1.0f);
  EXPECT_GT(rig->transform().position().y, car->transform().position().y + 1.0f);
  // A dot product of 0.8 allows about 37 degrees between the two directions.
  EXPECT_GT(glm::dot(rig->transform().forward(), car->transform().forward()), 0.8f)
      << "looks the way the car goes";
  car->SetSteerInput(1);
  Seconds(3);
  car->SetSteerInput(0);
  Seconds(2);
  EXPECT_LT(behind(), -cam->distance * 0.5f) << "still behind after a turn";

  // The pivot object was never handed to the camera, yet its local position has to change at once,
  // with no frame in between.
  cam->SetPivot({1, 2, 3}, platform::math::FromEuler({0, 30, 0}));
  EXPECT_EQ(pivot->transform().localPosition(), Vector3(1, 2, 3));
  cam->ResetPivot();
  EXPECT_EQ(pivot->transform().localPosition(), Vector3(0));

  // The throttle is still at 1, so the car drives off while the camera must stay exactly where it
  // was.
  cam->ClearTarget();
  const Vector3 parked = rig->transform().position();
  Seconds(2);
  EXPECT_EQ(rig->transform().position(), parked);
  EXPECT_GT(glm::distance(car->transform().position(), parked), 20.0f);
}

}  // namespace
}  // namespace stunt::test
