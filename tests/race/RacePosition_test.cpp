// The player's place on screen while racing: hidden through the countdown, "place/racers"
// from "GO!" on as the ranking moves, gone once the player has finished.
#include <gtest/gtest.h>

#include "RaceTest.h"
#include "platform/ui/Text.h"
#include "race/RacePosition.h"

namespace stunt::test {
namespace {

// Follows the place label from the countdown to the finish by reading its badge's active state and
// its text. Label() puts the component on the root, above the badge it hides, so hiding the badge
// does not switch off the component that must show it again. Places come from the ranking, so what
// shows depends on its first update as well as on ShowPosition.
class RacePositionTest : public RaceTest {
 protected:
  RacePosition* Label() {
    platform::GameObject* root = world->CreateObject("RacePosition");
    badge = world->CreateObject("Badge", &root->transform());
    place = world->CreateObject("Place", &badge->transform())->AddComponent<platform::Text>();
    auto* label = root->AddComponent<RacePosition>();
    label->positionText = place;
    label->badge = badge;
    return label;
  }

  platform::GameObject* badge = nullptr;
  platform::Text* place = nullptr;
};

TEST_F(RacePositionTest, ShowsThePlayersPlaceAmongAllRacersFromGoUntilTheFinish) {
  platform::WaypointChain* chain = Route();
  VehicleStats* rival = Racer("Rival");
  VehicleStats* player = Racer("Car_00");
  player->gameObject().SetTag("Player");
  VehicleStats* last = Racer("Last");
  // On one shared route the headings 3, 2 and 0 put the player second of three.
  for (VehicleStats* r : {rival, player, last}) r->waypointsContainer = chain;
  rival->currentWaypoint = 3;
  player->currentWaypoint = 2;
  Ranking();
  RacePosition* label = Label();
  // Long enough for the first ranking at 1.1 s, so the badge is hidden only because ShowPosition
  // has not run.
  Seconds(1.5);
  ASSERT_EQ(player->rank(), 2);
  EXPECT_FALSE(badge->activeSelf()) << "hidden through the countdown";

  label->Call("ShowPosition");
  Frames(1);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(place->text(), "2/3");

  player->currentWaypoint = 4;
  Seconds(0.2);
  EXPECT_EQ(place->text(), "1/3") << "follows the ranking";

  player->TargetReached();
  Frames(1);
  EXPECT_FALSE(badge->activeSelf()) << "gone at the finish";
}

TEST_F(RacePositionTest, StaysHiddenWithoutARankingOrBeforeThePlayerIsRanked) {
  VehicleStats* player = Racer("Car_00");
  player->gameObject().SetTag("Player");
  player->waypointsContainer = Route();
  RacePosition* label = Label();
  // Called once, before a ranking exists; the label appears later without a second call.
  label->Call("ShowPosition");
  Seconds(1);
  EXPECT_FALSE(badge->activeSelf()) << "no ranking in the scene";

  Ranking();
  // The ranking collects racers after 0.1 s but gives places from 1.1 s, so 0.5 s falls between
  // the two and 1.5 s lies past both.
  Seconds(0.5);
  EXPECT_FALSE(badge->activeSelf()) << "collected but not ranked yet";
  Seconds(1);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(place->text(), "1/1");
}

}  // namespace
}  // namespace stunt::test
