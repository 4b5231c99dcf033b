// Racer statistics: the name draw, the race time, waypoint progress and the route hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RaceTest.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/AiRacer.h"

namespace stunt::test {
namespace {

// Exercises one racer's record on its own: its name, its clock, its progress along the waypoints
// and the route it passes to a computer driver. Names are drawn and the route is looked for once
// frames run, so tests set flags and lists before stepping. The clock runs in any mode until the
// finish, while the route is sought only in the race mode that the base fixture selects.
class VehicleStatsTest : public RaceTest {};

TEST_F(VehicleStatsTest, ARandomisedNameIsDrawnFromTheListAndAnAuthoredOneStays) {
  std::set<std::string> drawn;
  std::vector<VehicleStats*> randomised;
  for (int i = 0; i < 12; ++i) {
    randomised.push_back(Racer("AI"));
    randomised.back()->randomizeRacerName = true;
  }
  // Leaves the flag unset, so it proves that an authored name stays and also supplies the list to
  // compare with.
  VehicleStats* kept = Racer("You");
  Frames(1);
  const std::vector<std::string>& names = kept->racerNames;
  ASSERT_EQ(names.size(), 15u);
  EXPECT_EQ(names.front(), "William");
  EXPECT_EQ(names.back(), "Alex");
  for (VehicleStats* r : randomised) {
    EXPECT_NE(std::find(names.begin(), names.end(), r->racerName()), names.end()) << r->racerName();
    drawn.insert(r->racerName());
  }
  EXPECT_GT(drawn.size(), 2u) << "twelve draws from fifteen names are not all alike";
  EXPECT_EQ(kept->racerName(), "You");
}

TEST_F(VehicleStatsTest, AnEmptyNameListKeepsTheNameAndSaysSo) {
  VehicleStats* r = Racer("Nameless");
  r->randomizeRacerName = true;
  // Emptied before the first frame, when the draw would happen.
  r->racerNames.clear();
  Frames(1);
  EXPECT_EQ(r->racerName(), "Nameless");
  EXPECT_TRUE(log.Contains("no racer names to draw from"));
}

TEST_F(VehicleStatsTest, TimeCountsUntilTheFinishLineOrTargetReached) {
  VehicleStats* byTrigger = Racer("A");
  VehicleStats* byCall = Racer("B");
  platform::GameObject* finish = world->CreateObject("Finish");
  finish->SetTag("Finish");
  auto* line = finish->AddComponent<platform::BoxCollider>();
  platform::GameObject* other = world->CreateObject("Coin");
  other->SetTag("Coin");
  auto* coin = other->AddComponent<platform::BoxCollider>();
  Seconds(2);
  EXPECT_NEAR(byTrigger->ElapsedTime(), 2, 0.02);
  // The handler is called directly, so no physics contact is needed and the other object's tag
  // alone decides.
  byTrigger->OnTriggerEnter(*coin);
  EXPECT_FALSE(byTrigger->isRaceCompleted) << "only the finish line ends the race";
  byTrigger->OnTriggerEnter(*line);
  ASSERT_TRUE(byCall->Call("TargetReached")) << "bound in the scene by name";
  // Both times are read right after the finish; three more seconds must not change them.
  const float a = byTrigger->ElapsedTime(), b = byCall->ElapsedTime();
  Seconds(3);
  EXPECT_TRUE(byTrigger->isRaceCompleted);
  EXPECT_FLOAT_EQ(byTrigger->ElapsedTime(), a);
  EXPECT_FLOAT_EQ(byCall->ElapsedTime(), b);
  EXPECT_FLOAT_EQ(byCall->levelElapsedTime(), b);
}

// Holds where the car stands, the waypoint it heads for and the one it must head for afterwards.
struct PassCase {
  const char* what;
  platform::Vector3 car;
  int heading;
  int expected;
};

TEST_F(VehicleStatsTest, AWaypointIsPassedWithinFifteenMetresWhateverTheHeight) {
  // Waypoint 2 lies at z = 40. The car 5 m beside it and 30 m up is over 30 m away in space but 5
  // m on the flat, so it passes. A heading of 6 is one past the last index, 5, and must stay
  // there.
  const PassCase cases[] = {
      {"14 m short", {0, 0, 40 - 14}, 2, 3},
      {"16 m short", {0, 0, 40 - 16}, 2, 2},
      {"beside it, 30 m above", {5, 30, 40}, 2, 3},
      {"past the last waypoint", {0, 0, 100}, RaceTest::kWaypoints, RaceTest::kWaypoints},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.what);
    world = MakeWorld(FixtureDir("core"));
    world->SetServices(services.get());
    platform::WaypointChain* chain = Route();
    VehicleStats* r = Racer("Car", c.car);
    r->currentWaypoint = c.heading;
    Frames(1);  // finds the route when play starts
    ASSERT_EQ(r->waypointsContainer.Get(), chain);
    // Waypoint 3 is at least 20 m from the cars near waypoint 2, so extra frames cannot carry a
    // heading beyond the expected 3.
    Frames(1);
    EXPECT_EQ(r->currentWaypoint, c.expected);
  }
}

TEST_F(VehicleStatsTest, RemainingPathIsThePathFromTheWaypointAhead) {
  VehicleStats* r = Racer("Car");
  EXPECT_FLOAT_EQ(r->GetDistanceFromLastPoint(), 0) << "no route yet";
  r->waypointsContainer = Route();
  // The path left is 20 m for each gap up to waypoint 5: heading 3 leaves 2 x 20 = 40 m. Heading 8
  // is past the end and gives 0, not a negative length.
  const std::pair<int, float> cases[] = {{0, 100}, {3, 40}, {5, 0}, {8, 0}};
  for (auto [heading, remaining] : cases) {
    r->currentWaypoint = heading;
    EXPECT_FLOAT_EQ(r->GetDistanceFromLastPoint(), remaining) << heading;
  }
}

TEST_F(VehicleStatsTest, TheRouteBuiltAfterTheStartIsFoundAndGivenToTheComputerDriver) {
  VehicleStats* r = Racer("Opponent");
  auto* driver = r->gameObject().AddComponent<platform::AiRacer>();
  // Several frames pass with no route to find, so the search must go on after the start and not
  // give up.
  Frames(3);
  EXPECT_FALSE(r->waypointsContainer);
  platform::WaypointChain* chain = Route();
  Frames(1);
  EXPECT_EQ(r->waypointsContainer.Get(), chain);
  EXPECT_EQ(driver->waypoints.Get(), chain);
}

TEST_F(VehicleStatsTest, OutsideTheRaceModeNoRouteIsSoughtAndTimeStillCounts) {
  Mode(1);
  Route();
  // Placed right on waypoint 0, where a racer with a route would move on to the next, so a heading
  // of 0 shows that none was followed.
  VehicleStats* r = Racer("Car", {0, 0, 0});
  Seconds(1);
  EXPECT_FALSE(r->waypointsContainer);
  EXPECT_EQ(r->currentWaypoint, 0);
  EXPECT_NEAR(r->ElapsedTime(), 1, 0.02);
}

}  // namespace
}  // namespace stunt::test
