// Riding a moving parent: a dynamic body under a deck that game code moves step by step is
// carried through contact — it keeps its place on the deck, turns with it and leaves it with
// the deck's velocity, and is not moved twice — while a parent put somewhere else takes its
// bodies along at once.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "support/DeckMover.h"

namespace stunt::test {
namespace {

class CarryTest : public PhysicsFixture {
 protected:
  /// A 20 x 20 m deck with its top at y = 0 and a box resting on it at `at` (world), put
  /// under the deck.
  void Build(const Vector3& velocity, float spin, const Vector3& at) {
    deck = StaticBox("deck", {0, -0.5f, 0}, {20, 1, 20});
    mover = deck->AddComponent<DeckMover>();
    box = DynamicBox("box", at + Vector3(0, 0.5f, 0), {1, 1, 1}, 10);
    Steps(25);  // settled on the deck
    box->transform().SetParent(&deck->transform(), true);
    mover->velocity = velocity;
    mover->spin = spin;
  }
  GameObject* deck = nullptr;
  GameObject* box = nullptr;
  DeckMover* mover = nullptr;
};

TEST_F(CarryTest, ABodyOnASlidingDeckRidesAlongAndLeavesWithItsVelocity) {
  Build({3, 0, 0}, 0, {0, 0, 0});
  Steps(50);  // the deck's sudden start: friction takes the box up to its speed
  const Vector3 onDeck = box->transform().localPosition();
  EXPECT_LT(glm::length(onDeck), 1.5f) << "slipped a little while it caught up";
  Steps(100);  // 2 s more: the deck has moved 9 m in all
  EXPECT_NEAR(deck->transform().position().x, 9.0f, 0.1f);
  ExpectNear(box->transform().localPosition(), onDeck, 0.05f);
  box->transform().SetParent(nullptr, true);
  Steps(1);
  auto* body = box->GetComponent<platform::RigidBody>();
  EXPECT_NEAR(body->velocity().x, 3.0f, 0.2f) << "leaves with the deck's velocity";
}

TEST_F(CarryTest, ABodyOnATurningDeckKeepsItsPlaceAndTurnsWithIt) {
  Build({0, 0, 0}, 30, {5, 0, 0});
  Steps(25);  // the deck's sudden start
  const Vector3 onDeck = box->transform().localPosition();
  Steps(150);  // 3 s at 30 degrees per second: a quarter turn
  ExpectNear(box->transform().localPosition(), onDeck, 0.1f);
  const Vector3 forward = box->transform().forward();
  EXPECT_NEAR(std::abs(forward.x), 1.0f, 0.1f) << "turned a quarter with the deck";
  // Let go: it flies off along the deck's rim speed (0.52 rad/s x 5 m), not towards the middle.
  box->transform().SetParent(nullptr, true);
  mover->spin = 0;
  Steps(1);
  const Vector3 v = box->GetComponent<platform::RigidBody>()->velocity();
  EXPECT_NEAR(glm::length(Vector3(v.x, 0, v.z)), 2.6f, 0.4f);
  const Vector3 out =
      glm::normalize(Vector3(box->transform().position().x, 0, box->transform().position().z));
  EXPECT_LT(std::abs(glm::dot(glm::normalize(Vector3(v.x, 0, v.z)), out)), 0.2f) << "along the rim";
}

TEST_F(CarryTest, AParentPutSomewhereElseTakesItsBodyAlongAtOnce) {
  Build({0, 0, 0}, 0, {2, 0, 0});
  deck->transform().SetPosition({40, -0.5f, 0});
  Steps(1);
  EXPECT_NEAR(box->transform().position().x, 42.0f, 0.05f) << "moved with its parent";
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f) << "still on the deck";
}

}  // namespace
}  // namespace stunt::test
