// The autopilot: speeds per waypoint and braking ahead, bends on line, waiting at holds for road
// that arrives, letting go when something else drives, finding the route again after a teleport.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VehicleFixture.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/WaypointChain.h"

namespace stunt::test {
namespace {

using platform::Autopilot;
using platform::CarController;
using platform::WaypointChain;

// Drives a simulated car along waypoint routes and checks where it is, how fast it goes and what
// the autopilot reports. A test lists points with their speeds, Route turns them into a chain with
// a matching speed list, and Engage hands the car over; after that the test steps frames and
// samples the car. The chain of the latest Route call stays in the fixture, where OffLine reads
// it, so Route has to run first.
class AutopilotTest : public VehicleFixture {
 protected:
  // The speed is in the same unit as CarController::speed(), which the tests compare it with.
  struct Point {
    Vector3 position;
    float speed;
  };

  /// A route object with a chain of `points` and an autopilot that knows their speeds.
  Autopilot* Route(const std::vector<Point>& points) {
    GameObject* go = world->CreateObject("Route");
    chain = go->AddComponent<WaypointChain>();
    chain->closed = false;
    auto* pilot = go->AddComponent<Autopilot>();
    // Waypoint and speed are added in the same pass, so speeds[i] belongs to the i-th child of the
    // route. The route object still stands where it was created, and the points are given as world
    // positions.
    for (size_t i = 0; i < points.size(); ++i) {
      world->CreateObject("WP" + std::to_string(i), &go->transform())
          ->transform()
          .SetPosition(points[i].position);
      pilot->speeds.push_back(points[i].speed);
    }
    return pilot;
  }
  /// Waypoints every 5 m along +Z from z0 to z1 (inclusive) at one speed.
  static void Straight(std::vector<Point>& out, float z0, float z1, float speed, float x = 0) {
    // The small margin on z1 keeps the last point in if the sum of steps lands a hair above it.
    // From 0 to 400 this gives 81 points, so waypoint i lies at z0 + 5 * i.
    for (float z = z0; z <= z1 + 1e-3f; z += 5) out.push_back({{x, 0, z}, speed});
  }
  /// A car taken over at z = 0 on a straight route to z = 400 that stops at its end.
  Autopilot* EngagedOnAStraight(float speed, CarController*& car) {
    Ground({0, -0.5f, 200}, {60, 1, 500});
    std::vector<Point> pts;
    Straight(pts, 0, 400, speed);
    // A speed of 0 on the last waypoint is what makes the car stop there.
    pts.back().speed = 0;
    Autopilot* pilot = Route(pts);
    car = Car("car", {0, 0.1f, 0});
    Frames(1);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function that returns a pointer.
    EXPECT_TRUE(pilot->Engage(car));
    return pilot;
  }
  /// Distance from the car to the nearest segment of the route (horizontal).
  float OffLine(const Vector3& p) const {
    float best = 1e9f;
    for (int i = 0; i + 1 < chain->count(); ++i) {
      // Positions are read from the chain on each call, so the result stays right after the route
      // has been moved.
      Vector3 a = chain->PositionOf(i), b = chain->PositionOf(i + 1);
      a.y = b.y = 0;
      const Vector3 q(p.x, 0, p.z);
      // Projects the point onto the segment and clamps to its ends. Neighbouring waypoints must be
      // apart horizontally, because the division is by the squared length of the segment; two
      // points above each other would give 0 / 0.
      const float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      best = std::min(best, glm::distance(q, a + (b - a) * t));
    }
    return best;
  }

  WaypointChain* chain = nullptr;
};

TEST_F(AutopilotTest, DrivesABendAtItsSpeedOnTheLineAndStopsAtTheEnd) {
  Ground({0, -0.5f, 100}, {400, 1, 400});
  std::vector<Point> pts;
  Straight(pts, 0, 100, 90);
  // A right-hand bend of radius 30 through 90 degrees, then along +X.
  for (int i = 1; i <= 12; ++i) {
    // Twelve steps of 7.5 degrees make the 90. The loop starts at 1 because the straight already
    // ends at the start of the bend, (0, 100); step 12 lands on (30, 130), where the next straight
    // begins.
    const float a = glm::radians(7.5f * i);
    pts.push_back({{30 - 30 * std::cos(a), 0, 100 + 30 * std::sin(a)}, 40});
  }
  // Comparing with 149 instead of 150 picks out the last point without relying on float equality.
  for (float x = 35; x <= 150; x += 5) pts.push_back({{x, 0, 130}, x < 149 ? 70.0f : 0.0f});
  Autopilot* pilot = Route(pts);
  CarController* car = Car("car", {0, 0.1f, 0});
  Frames(1);
  ASSERT_TRUE(pilot->Engage(car));
  EXPECT_TRUE(car->externallyControlled());
  EXPECT_FALSE(car->playerControl());
  float fastestInBend = 0, fastestBefore = 0, worstLine = 0;
  // A limit of 40 simulated seconds at 60 frames a second, so a car that gets stuck fails the
  // check on finished() below instead of hanging the test.
  for (int i = 0; i < 60 * 40 && !pilot->finished(); ++i) {
    Frames(1);
    const Vector3 p = car->transform().position();
    // Leaves out the first and last 3 m of the bend's width, where the car may still be braking
    // from 90 or already speeding up towards 70.
    if (p.x > 3 && p.x < 27 && p.z < 130) fastestInBend = std::max(fastestInBend, car->speed());
    if (p.z < 80) fastestBefore = std::max(fastestBefore, car->speed());
    worstLine = std::max(worstLine, OffLine(p));
  }
  EXPECT_TRUE(pilot->finished());
  EXPECT_GT(fastestBefore, 80.0f) << "up to the straight's speed";
  EXPECT_LT(fastestInBend, 44.0f) << "braked for the bend";
  EXPECT_GT(fastestInBend, 34.0f);
  EXPECT_LT(worstLine, 1.5f) << "kept to the line";
  Frames(60);
  EXPECT_LT(car->speed(), 1.0f);
  EXPECT_LT(glm::distance(car->transform().position(), pts.back().position), 4.0f);
}

TEST_F(AutopilotTest, BrakesInTimeForASlowerWaypointAhead) {
  Ground({0, -0.5f, 200}, {60, 1, 500});
  std::vector<Point> pts;
  // Ends at 195 and the next stretch starts at 200, so no waypoint is doubled and the drop from
  // 110 to 30 falls within one 5 m step. The car has to start braking many waypoints earlier.
  Straight(pts, 0, 195, 110);
  Straight(pts, 200, 400, 30);
  Autopilot* pilot = Route(pts);
  CarController* car = Car("car", {0, 0.1f, 0});
  Frames(1);
  ASSERT_TRUE(pilot->Engage(car));
  float fastest = 0, atSlowStart = -1;
  for (int i = 0; i < 60 * 30 && car->transform().position().z < 260; ++i) {
    Frames(1);
    fastest = std::max(fastest, car->speed());
    // Taken once, on the first frame at or past z = 200. If the car never gets there the value
    // stays -1 and the lower bound below fails.
    if (atSlowStart < 0 && car->transform().position().z >= 200) atSlowStart = car->speed();
  }
  EXPECT_GT(fastest, 95.0f);
  EXPECT_GT(atSlowStart, 20.0f);
  EXPECT_LT(atSlowStart, 33.0f) << "slow by the time it gets there";
}

TEST_F(AutopilotTest, WaitsAtAHoldUntilTheRoadArrivesWhileItWaits) {
  Ground({0, -0.5f, -30}, {20, 1, 60});  // road up to z = 0
  Ground({0, -0.5f, 40}, {20, 1, 56});   // road from z = 12 on
  // Fills the gap from z = 0 to 12 with its top level with both roads, so at first the way ahead
  // is complete.
  GameObject* deck = Ground({0, -0.5f, 6}, {20, 1, 12});
  std::vector<Point> pts;
  Straight(pts, -40, -5, 40);
  pts.back().speed = 15;
  const int hold = static_cast<int>(pts.size()) - 1;  // at z = -5
  pts.push_back({{0, 0, 6}, 15});
  Straight(pts, 15, 50, 30);
  pts.back().speed = 0;
  Autopilot* pilot = Route(pts);
  // Holds are waypoint indices. The first stretch has 8 points, so this is index 7, and the next
  // waypoint, at z = 6, lies in the middle of the deck.
  pilot->holds = {hold};
  CarController* car = Car("car", {0, 0.1f, -40});
  Frames(1);
  ASSERT_TRUE(pilot->Engage(car));
  Seconds(8);
  // The deck was there all along: it may be about to leave, so the car waits.
  EXPECT_TRUE(pilot->holding());
  EXPECT_LT(car->speed(), 1.0f);
  EXPECT_LT(car->transform().position().z, -3.0f);
  EXPECT_GT(car->transform().position().z, -8.0f) << "stopped at the hold";
  // Lowers the deck's top to y = -4.5, which opens the gap. The car has now seen the road missing,
  // so its return counts as an arrival.
  deck->transform().SetPosition({0, -5, 6});
  Seconds(2);
  EXPECT_TRUE(pilot->holding()) << "no road, no go";
  deck->transform().SetPosition({0, -0.5f, 6});
  Seconds(1);
  EXPECT_FALSE(pilot->holding());
  Seconds(6);
  EXPECT_GT(car->transform().position().z, 14.0f) << "over the deck";
  // The distance alone could also be reached by a car that fell through the gap and slid on, so
  // the height is checked too.
  EXPECT_GT(car->transform().position().y, -0.5f) << "on the road";
}

TEST_F(AutopilotTest, RidesALifterUpAndDrivesOffOnlyAtTheTop) {
  Ground({0, -0.5f, -30}, {20, 1, 60});                   // the lower road, up to z = 0
  Ground({0, 9.5f, 40}, {20, 1, 56});                     // the upper road, 10 m up, from z = 12
  GameObject* deck = Ground({0, -5.5f, 6}, {20, 1, 12});  // away at first
  std::vector<Point> pts;
  Straight(pts, -40, -5, 40);
  pts.back().speed = 15;
  const int wait = static_cast<int>(pts.size()) - 1;
  pts.push_back({{0, 0, 6}, 12});   // on the deck, below
  pts.push_back({{0, 10, 6}, 12});  // on the deck, above
  for (float z = 15; z <= 60; z += 5) pts.push_back({{0, 10, z}, z < 59 ? 30.0f : 0.0f});
  Autopilot* pilot = Route(pts);
  // Two holds in a row: index 7 before the gap and index 8 on the lowered deck. The waypoint after
  // the second one has the same x and z but lies 10 m higher, so the car has to be lifted to it
  // rather than drive there.
  pilot->holds = {wait, wait + 1};
  CarController* car = Car("car", {0, 0.1f, -40});
  Frames(1);
  ASSERT_TRUE(pilot->Engage(car));
  Seconds(8);
  ASSERT_TRUE(pilot->holding()) << "waits for the deck";
  deck->transform().SetPosition({0, -0.5f, 6});
  Seconds(5);
  EXPECT_TRUE(pilot->holding()) << "on the deck, waiting for the top";
  EXPECT_NEAR(car->transform().position().z, 6.0f, 1.5f);
  float highest = -1;
  for (int i = 0; i < 60 * 10; ++i) {  // up at 1.5 m/s, 6.7 s
    Vector3 p = deck->transform().position();
    // Moves 0.025 m a frame and stops at 9.5, where the deck's top is level with the upper road at
    // y = 10. The climb takes about 400 of the 600 frames; the rest give the car time to leave.
    p.y = std::min(p.y + 1.5f / 60, 9.5f);
    deck->transform().SetPosition(p);
    Frames(1);
    // The last 0.1 m is left out, because so close to the top the car may already drive off.
    if (p.y < 9.4f) {
      EXPECT_NEAR(car->transform().position().z, 6.0f, 1.5f) << "stays put while it climbs";
      highest = std::max(highest, car->transform().position().y);
    }
  }
  EXPECT_GT(highest, 8.5f) << "rode up with it";
  for (int i = 0; i < 60 * 20 && !pilot->finished(); ++i) Frames(1);
  EXPECT_TRUE(pilot->finished());
  EXPECT_GT(car->transform().position().z, 50.0f);
  EXPECT_NEAR(car->transform().position().y, 10.0f, 0.3f) << "on the upper road";
}

TEST_F(AutopilotTest, LetsGoWhenSomethingElseSetsTheInputs) {
  Ground({0, -0.5f, 200}, {60, 1, 500});
  std::vector<Point> pts;
  Straight(pts, 0, 400, 80);
  Autopilot* pilot = Route(pts);
  CarController* car = Car("car", {0, 0.1f, 0});
  Frames(1);
  ASSERT_TRUE(pilot->Engage(car));
  Seconds(3);
  ASSERT_GT(car->speed(), 30.0f);
  // What the finish line does: handbrake on, full steering.
  car->SetHandbrakeInput(1);
  // Full lock on a straight route is not an input the autopilot would need itself, so together
  // with the handbrake it stands for another driver.
  car->SetSteerInput(1);
  Frames(2);
  EXPECT_TRUE(pilot->released());
  EXPECT_FALSE(pilot->engaged());
  EXPECT_TRUE(log.Contains("Autopilot on Route let go of car"));
  Seconds(2);
  // Two seconds of further frames have passed, so unchanged inputs show that the autopilot has
  // stopped writing them.
  EXPECT_FLOAT_EQ(car->handbrakeInput(), 1.0f) << "not touched again";
  EXPECT_FLOAT_EQ(car->steerInput(), 1.0f);
}

TEST_F(AutopilotTest, FindsItsPlaceOnTheRouteAgainAfterATeleport) {
  CarController* car = nullptr;
  Autopilot* pilot = EngagedOnAStraight(70, car);
  Seconds(2);
  const int before = pilot->currentWaypoint();
  EXPECT_LT(before, 10);
  // Jumps to z = 300, which is waypoint 60 at 5 m spacing, far past the next few waypoints the car
  // was heading for.
  car->Teleport({0, 0.1f, 300}, platform::math::Identity());
  Frames(2);
  EXPECT_GE(pilot->currentWaypoint(), 60);
  // Finding the place is not enough: the car must also drive on from rest and stop at the end, z =
  // 400.
  for (int i = 0; i < 60 * 20 && !pilot->finished(); ++i) Frames(1);
  EXPECT_TRUE(pilot->finished());
  EXPECT_GT(car->transform().position().z, 390.0f);
}

// The route may move after the car is taken over, as a whole or waypoint by waypoint: the
// car follows where the waypoints are now.
TEST_F(AutopilotTest, FollowsTheRouteWhereItIsNow) {
  CarController* car = nullptr;
  Autopilot* pilot = EngagedOnAStraight(50, car);
  ASSERT_TRUE(pilot->engaged());
  Seconds(2);
  // The waypoints are children of the chain's object, so this shifts the whole line to x = 4.
  chain->transform().SetPosition({4, 0, 0});
  Seconds(6);
  EXPECT_NEAR(car->transform().position().x, 4, 0.6f) << "on the moved route";
  for (platform::Transform* waypoint : chain->transform().children()) {
    // Moves the children and leaves the parent at x = 4, so the line is now at 4 - 8 = -4.
    waypoint->SetLocalPosition(waypoint->localPosition() + Vector3(-8, 0, 0));
  }
  Seconds(6);
  EXPECT_NEAR(car->transform().position().x, -4, 0.6f) << "on the moved waypoints";
  EXPECT_LT(OffLine(car->transform().position()), 0.6f);
}

TEST_F(AutopilotTest, DisengageBrakesAndHandsTheCarBack) {
  Ground({0, -0.5f, 200}, {60, 1, 500});
  std::vector<Point> pts;
  Straight(pts, 0, 400, 80);
  Autopilot* pilot = Route(pts);
  CarController* car = Car("car", {0, 0.1f, 0});
  Frames(1);
  ASSERT_TRUE(pilot->Engage(car));
  Seconds(3);
  pilot->Call("Disengage");
  EXPECT_FALSE(pilot->engaged());
  EXPECT_FALSE(car->externallyControlled());
  // The handbrake stays on after the hand-over, and that is what brings the car to rest in the
  // seconds below.
  EXPECT_FLOAT_EQ(car->handbrakeInput(), 1.0f);
  Seconds(10);
  EXPECT_LT(car->speed(), 1.0f);
}

TEST_F(AutopilotTest, EngageRefusesWithoutACarOrARoute) {
  struct Case {
    const char* name;
    int waypoints;
    bool withCar;
    const char* line;
  };
  // Each case breaks one condition and meets the other, so the logged line tells which check
  // refused.
  const Case cases[] = {
      {"no car", 3, false, "has no car to drive"},
      {"one waypoint", 1, true, "has no route of two or more waypoints"},
  };
  // The cases share one world and one log. Clearing the log first keeps a line from the previous
  // case from satisfying this one. No frame is run, so the refusal has to come from Engage itself.
  for (const Case& c : cases) {
    log.Clear();
    std::vector<Point> pts;
    for (int i = 0; i < c.waypoints; ++i) pts.push_back({{0, 0, 5.0f * i}, 50});
    Autopilot* pilot = Route(pts);
    CarController* car = c.withCar ? Car("car", {0, 0.1f, 0}) : nullptr;
    EXPECT_FALSE(pilot->Engage(car)) << c.name;
    EXPECT_FALSE(pilot->engaged()) << c.name;
    EXPECT_TRUE(log.Contains(c.line)) << c.name;
  }
}

TEST_F(AutopilotTest, FewerSpeedsThanWaypointsAreReportedAndTheRestUseTheDefault) {
  Ground({0, -0.5f, 100}, {60, 1, 300});
  std::vector<Point> pts;
  Straight(pts, 0, 200, 40);
  Autopilot* pilot = Route(pts);
  // Keeps speeds for z = 0 to 15; from waypoint 4 on the default applies. It is set to 25, unlike
  // the 40 of the listed points, so the final speed shows which one was used.
  pilot->speeds.resize(4);
  pilot->defaultSpeed = 25;
  CarController* car = Car("car", {0, 0.1f, 0});
  Frames(1);
  ASSERT_TRUE(pilot->Engage(car));
  EXPECT_TRUE(log.Contains("has 4 speeds for 41 waypoints"));
  Seconds(10);
  EXPECT_NEAR(car->speed(), 25.0f, 3.0f);
}

}  // namespace
}  // namespace stunt::test
