// The live ranking: collection, the order of places, ties, and freezing at the finish.
#include <gtest/gtest.h>

#include <vector>

#include "RaceTest.h"

namespace stunt::test {
namespace {

// Checks who is placed where, when places are updated and what freezes them. Racers are ordered by
// the path left from the waypoint they head for, shortest first, and ties keep scene order. In
// play the ranking collects racers after 0.1 s and ranks them from 1.1 s on, so most tests step to
// one side or the other of those times. The table test instead fills the racers by hand and calls
// UpdateRanks itself.
class RankManagerTest : public RaceTest {};

// Both lists are indexed by racer. With six waypoints 20 m apart, headings {1, 3, 2} leave 80, 40
// and 60 m, which gives places {3, 1, 2}.
struct RankCase {
  const char* what;
  std::vector<int> heading;  // currentWaypoint of each racer, in scene order
  std::vector<int> places;   // the rank each must get
};

TEST_F(RankManagerTest, PlacesFollowTheWaypointEachRacerIsHeadingFor) {
  // A heading at or past waypoint 5 leaves 0 m. {5, 9, 5, 2} thus leaves 0, 0, 0 and 60 m, and the
  // three equal racers take places 1 to 3 in scene order.
  const RankCase cases[] = {
      {"further on ranks higher", {1, 3, 2}, {3, 1, 2}},
      {"equal heading keeps scene order", {2, 2, 2}, {1, 2, 3}},
      {"ties sit among the others in scene order", {1, 4, 1, 4}, {3, 1, 4, 2}},
      {"the last waypoint and past it are 0 and tie", {5, 9, 5, 2}, {1, 2, 3, 4}},
      {"one racer heading past the end leads the rest", {3, 7, 4}, {3, 1, 2}},
  };
  for (const RankCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps the racers and manager of the last one out of the count; it
    // needs the services handed over again.
    world = MakeWorld(FixtureDir("core"));
    world->SetServices(services.get());
    platform::WaypointChain* chain = Route();
    std::vector<VehicleStats*> racers;
    for (size_t i = 0; i < c.heading.size(); ++i) {
      // Far apart on the road, so only the waypoint decides, never the spot between two.
      racers.push_back(Racer("R" + std::to_string(i), {0, 0, -1000.0f * float(i + 1)}));
      racers.back()->waypointsContainer = chain;
    }
    RankManager* ranking = Ranking();
    Frames(1);
    // Headings are set after the start frame and ranked with no further frame, so nothing can move
    // them on in between.
    for (size_t i = 0; i < racers.size(); ++i) racers[i]->currentWaypoint = c.heading[i];
    // One frame is too short for the ranking to have collected anyone itself.
    ranking->racers.assign(racers.begin(), racers.end());
    ranking->UpdateRanks();
    std::vector<int> places;
    for (VehicleStats* r : racers) places.push_back(r->rank());
    EXPECT_EQ(places, c.places);
    ASSERT_EQ(ranking->temp.size(), racers.size());
    EXPECT_TRUE(std::is_sorted(ranking->temp.begin(), ranking->temp.end()));
    EXPECT_EQ(ranking->TotalRacers(), static_cast<int>(racers.size()));
  }
}

TEST_F(RankManagerTest, CollectsAfterATenthAndRanksFromOnePointOneSecondsOnEveryTenth) {
  platform::WaypointChain* chain = Route();
  // Both stand at the default z = -100, too far from waypoint 0 to pass it, so headings change
  // only where the test sets them.
  VehicleStats* a = Racer("A");
  VehicleStats* b = Racer("B");
  a->waypointsContainer = b->waypointsContainer = chain;
  RankManager* ranking = Ranking();
  Frames(1);
  EXPECT_EQ(ranking->TotalRacers(), 0);
  Seconds(0.15);
  ASSERT_EQ(ranking->TotalRacers(), 2) << "collected 0.1 s after the start";
  // Five gaps of 20 m.
  EXPECT_FLOAT_EQ(ranking->_racers[0].second, 100.0f) << "the path from waypoint 0";
  b->currentWaypoint = 2;
  // The clock is now near 0.97 s, and a rank of 0 means not placed yet. The next 0.25 s bring it
  // to about 1.22 s, past the first update.
  Seconds(0.8);
  EXPECT_EQ(b->rank(), 0) << "no update before 1.1 s";
  Seconds(0.25);
  EXPECT_EQ(b->rank(), 1);
  EXPECT_EQ(a->rank(), 2);
  a->currentWaypoint = 3;
  Seconds(0.12);
  EXPECT_EQ(a->rank(), 1) << "updated again within a tenth";
  EXPECT_EQ(b->rank(), 2);
}

TEST_F(RankManagerTest, OutsideTheRaceModeNobodyIsRanked) {
  Mode(1);
  Racer("A")->waypointsContainer = Route();
  RankManager* ranking = Ranking();
  Seconds(3);
  EXPECT_EQ(ranking->TotalRacers(), 0);
  EXPECT_FALSE(ranking->IsScheduled("UpdateRanks"));
}

TEST_F(RankManagerTest, AfterThePlayersFinishPlacesStayButOpponentsTimesRunOn) {
  platform::WaypointChain* chain = Route();
  VehicleStats* player = Racer("Player");
  VehicleStats* rival = Racer("Rival");
  player->waypointsContainer = rival->waypointsContainer = chain;
  player->currentWaypoint = 4;
  RankManager* ranking = Ranking();
  Seconds(1.5);
  ASSERT_EQ(player->rank(), 1);
  // Reaching the target stops the player's own clock only; the places freeze through the separate
  // StopUpdatingRanks call below.
  player->TargetReached();
  RaceRankingLink* link = RaceRankingLink::Find(*world);
  ASSERT_EQ(link, ranking);
  link->StopUpdatingRanks();
  const float frozen = player->ElapsedTime();
  const float rivalBefore = rival->ElapsedTime();
  // The rival would now have 0 m left against the player's 20 m and take the lead if places were
  // still updated.
  rival->currentWaypoint = 5;
  Seconds(2);
  EXPECT_EQ(player->rank(), 1) << "the rival passed, but the ranking is frozen";
  EXPECT_EQ(rival->rank(), 2);
  EXPECT_FLOAT_EQ(player->ElapsedTime(), frozen);
  EXPECT_NEAR(rival->ElapsedTime(), rivalBefore + 2, 0.05);
  rival->TargetReached();
  const float rivalDone = rival->ElapsedTime();
  Seconds(1);
  EXPECT_FLOAT_EQ(rival->ElapsedTime(), rivalDone);
}

TEST_F(RankManagerTest, AFinishBeforeTheFirstUpdateLeavesTheRankingIdle) {
  VehicleStats* a = Racer("A");
  a->waypointsContainer = Route();
  RankManager* ranking = Ranking();
  Frames(1);
  // Stopped after a single frame, before racers are collected, so the later start of the updates
  // must be prevented too.
  ranking->StopUpdatingRanks();
  Seconds(2);
  EXPECT_FALSE(ranking->IsScheduled("UpdateRanks"));
  EXPECT_EQ(a->rank(), 0);
}

TEST_F(RankManagerTest, RacersComeBackInSceneOrderWhateverTheirPlaces) {
  platform::WaypointChain* chain = Route();
  // A braced list is evaluated left to right, so the racers are created in the order written.
  std::vector<VehicleStats*> racers{Racer("First"), Racer("Second"), Racer("Third")};
  for (VehicleStats* r : racers) r->waypointsContainer = chain;
  // Headings 0, 2 and 3 make the places the reverse of scene order, so a list sorted by place
  // would fail below.
  racers[2]->currentWaypoint = 3;
  racers[1]->currentWaypoint = 2;
  RankManager* ranking = Ranking();
  Seconds(1.3);
  ASSERT_EQ(racers[2]->rank(), 1);
  const std::vector<const RacerLink*> listed = ranking->GetRacerVehicles();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0]->racerName(), "First");
  EXPECT_EQ(listed[1]->racerName(), "Second");
  EXPECT_EQ(listed[2]->racerName(), "Third");
  EXPECT_EQ(listed[0]->rank(), 3);
}

TEST_F(RankManagerTest, TheFirstLiveManagerStaysRegistered) {
  RankManager* first = Ranking();
  // Created while the first is alive, this one does not take over, and it does not move up when
  // the first is destroyed either. The slot stays empty until a new manager is created.
  RankManager* second = Ranking();
  EXPECT_EQ(RankManager::Instance.Get(), first);
  world->Destroy(&first->gameObject());
  Frames(1);
  EXPECT_EQ(RankManager::Instance.Get(), nullptr);
  RankManager* third = Ranking();
  EXPECT_EQ(RankManager::Instance.Get(), third);
  EXPECT_NE(third, second);
}

}  // namespace
}  // namespace stunt::test
