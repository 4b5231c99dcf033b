// The racers' layer passes through the player's cars and itself only while the race scene's
// component is on, and the matrix is as it was once it goes.
#include <gtest/gtest.h>

#include "RaceTest.h"
#include "platform/physics/Physics.h"
#include "race/GhostRacers.h"

namespace stunt::test {
namespace {

using platform::Physics;

class GhostRacersTest : public RaceTest {};

TEST_F(GhostRacersTest, RacersPassThroughCarsWhileOnAndAreSolidAgainAfter) {
  platform::GameObject* holder = world->CreateObject("Ranking");
  holder->AddComponent<GhostRacers>();
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8)) << "the player's cars stay solid";
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 0)) << "racers still meet the road";
  world->Destroy(holder);
  Frames(1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
}

TEST_F(GhostRacersTest, LayersOutsideTheMatrixAreRefusedWithALogLine) {
  const std::pair<int, int> cases[] = {{32, 8}, {9, -1}, {8, 8}};
  for (auto [racer, player] : cases) {
    platform::GameObject* holder = world->CreateObject("Ranking");
    holder->SetActive(false);
    auto* ghosts = holder->AddComponent<GhostRacers>();
    ghosts->racerLayer = racer;
    ghosts->playerLayer = player;
    holder->SetActive(true);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 8)) << racer << " " << player;
    holder->SetActive(false);
  }
  EXPECT_EQ(log.Count("racers stay solid"), 3);
}

}  // namespace
}  // namespace stunt::test
