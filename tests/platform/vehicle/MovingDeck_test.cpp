// A car on a moving deck: its wheels grip the deck's own motion, so a standing car is carried
// and drives off with the deck's speed; under a deck that carries it as its parent it is not
// moved twice.
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "support/DeckMover.h"

namespace stunt::test {
namespace {

using platform::CarController;

class MovingDeckCarTest : public VehicleFixture {
 protected:
  void Build(bool parented) {
    deck = Ground({0, -0.5f, 0}, {30, 1, 30});
    mover = deck->AddComponent<DeckMover>();
    car = Car("car", {0, 0.1f, 0});
    car->SetHandbrakeInput(1);
    Seconds(1);  // settled on its wheels
    if (parented) car->transform().SetParent(&deck->transform(), true);
    mover->velocity = {2, 0, 0};  // sideways to the car
  }
  GameObject* deck = nullptr;
  DeckMover* mover = nullptr;
  CarController* car = nullptr;
};

TEST_F(MovingDeckCarTest, AStandingCarIsCarriedOnceWhetherUnderTheDeckOrOnIt) {
  for (const bool parented : {false, true}) {
    SCOPED_TRACE(parented ? "under the deck" : "standing on it");
    Build(parented);
    const float start = car->transform().position().x;
    Seconds(2);
    const float moved = car->transform().position().x - start;
    EXPECT_NEAR(moved, deck->transform().position().x - 0, 0.3f) << "moves with the deck, once";
    EXPECT_EQ(car->wheelsOnGround(), 4);
    if (parented) car->transform().SetParent(nullptr, true);
    mover->velocity = {0, 0, 0};
    Seconds(0.5);
    EXPECT_NEAR(car->GetComponent<platform::RigidBody>()->velocity().x, 0.0f, 0.4f)
        << "the stopped deck stops the braked car";
    world->Destroy(deck);
    world->Destroy(&car->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace stunt::test
