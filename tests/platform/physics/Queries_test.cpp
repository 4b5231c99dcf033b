// Queries: ray casts (nearest hit, layer masks, triggers, compound children), overlap spheres,
// collider bounds and nearest points.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/PhysicsWorld.h"
#include "platform/render/BlobShadow.h"

namespace stunt::test {
namespace {

using platform::Collider;
using platform::Physics;
using platform::RaycastHit;

class QueriesTest : public PhysicsFixture {};

TEST_F(QueriesTest, ABlobShadowFindingTheGroundAfterEveryFrameLeavesTheSimulationAsItWas) {
  // The front end places the blob shadows after every frame, or there is none: a pile of
  // boxes falls exactly the same way.
  auto pile = [&](bool drawn) {
    // Each run gets a world of its own, and the old one is gone before the next is made. The loop
    // below runs Frames directly, because the count kept by Steps would carry over from the first
    // world.
    world.reset();
    world = MakeWorld(FixtureDir("core"));
    world->SetServices(services.get());
    StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) {
      // Eight layers of five boxes. Columns are 0.9 m apart for boxes 1 m wide, so neighbours
      // start 0.1 m inside each other and push apart, which makes a pile with many contacts where
      // a small disturbance spreads. Box 39 lands in the top layer at (1.8, 8.35, 0).
      const Vector3 at{(i % 5) * 0.9f - 1.8f, 1.0f + (i / 5) * 1.05f, (i % 3) * 0.3f};
      boxes.push_back(DynamicBox("box", at, {1, 1, 1}, 1, i == 39 ? 8 : 0));
    }
    // The shadow's ray leaves out its own object's layer.
    auto* shadow = boxes.back()->AddComponent<platform::BlobShadow>();
    int placed = 0;
    for (int f = 0; f < 240; ++f) {
      Frames(1);
      Vector3 center, across, along;
      float darkness = 0;
      if (drawn && shadow->Place(center, across, along, darkness)) ++placed;
    }
    // Guards the comparison: the drawn run must have placed the shadow at least once, or two equal
    // piles would prove nothing. The quiet run never calls Place, since drawn is tested first.
    EXPECT_EQ(placed > 0, drawn);
    std::vector<Vector3> end;
    for (GameObject* box : boxes) end.push_back(box->transform().position());
    return end;
  };
  const std::vector<Vector3> quiet = pile(false);
  const std::vector<Vector3> drawn = pile(true);
  for (size_t i = 0; i < quiet.size(); ++i) {
    // Compared exactly, without a tolerance: the claim is that the queries change nothing, so even
    // a difference in the last bit is a failure.
    EXPECT_EQ(drawn[i].x, quiet[i].x) << i;
    EXPECT_EQ(drawn[i].y, quiet[i].y) << i;
    EXPECT_EQ(drawn[i].z, quiet[i].z) << i;
  }
}

TEST_F(QueriesTest, RaycastHitsTheNearestColliderAndRespectsTheLayerMask) {
  Collider* near = StaticBox("near", {0, 0, 5}, {1, 1, 1}, 0)->GetComponent<Collider>();
  Collider* mid = StaticBox("mid", {0, 0, 10}, {1, 1, 1}, 8)->GetComponent<Collider>();
  Collider* far = DynamicBox("far", {0, 0, 15}, {1, 1, 1}, 1, 9)->GetComponent<Collider>();
  struct Case {
    // Bit n stands for layer n, and the boxes are on layers 0, 8 and 9. ~1u leaves out layer 0, so
    // the ray passes the nearest box and stops at mid; layer 3 holds nothing.
    uint32_t mask;
    Collider* expected;
    float distance;
  } cases[] = {
      {Physics::kAllLayers, near, 4.5f},
      {~1u, mid, 9.5f},
      {1u << 9, far, 14.5f},
      {1u << 3, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come out in metres, 4.5 to the
    // near face of the box at z = 5, and not 2.25 lengths of the vector.
    const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, c.mask, hit);
    EXPECT_EQ(got, c.expected != nullptr) << "mask " << c.mask;
    if (!got || !c.expected) continue;
    EXPECT_EQ(hit.collider, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectNear(hit.point, {0, 0, c.distance}, 1e-3f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);
  }
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f)) << "the near box is beyond reach";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 9, hit));
  EXPECT_EQ(hit.rigidbody(), far->attachedRigidbody());
}

TEST_F(QueriesTest, RaycastIgnoresTriggersUnlessAskedAndSkipsTheIgnoreRaycastLayer) {
  GameObject* zone = StaticBox("zone", {0, 0, 3}, {2, 2, 2});
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  StaticBox("hidden", {0, 0, 6}, {1, 1, 1}, Physics::kIgnoreRaycastLayer);
  Collider* wall = StaticBox("wall", {0, 0, 9}, {1, 1, 1})->GetComponent<Collider>();
  RaycastHit hit;
  // On its way to the wall this ray crosses the zone, left out as a trigger, and the hidden box,
  // left out by its layer. The second cast admits both, and the zone wins as the nearest, its
  // front face at 3 - 1 = 2 m.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kDefaultRaycastLayers, hit));
  EXPECT_EQ(hit.collider, wall);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit,
                               platform::QueryTriggers::Collide));
  EXPECT_EQ(hit.collider, zone->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

TEST_F(QueriesTest, RaycastNamesTheChildColliderOfACompoundBody) {
  GameObject* car = world->CreateObject("car");
  car->AddComponent<platform::RigidBody>()->SetUseGravity(false);
  GameObject* left = world->CreateObject("left", &car->transform());
  left->transform().SetLocalPosition({-2, 0, 0});
  auto* leftBox = left->AddComponent<platform::BoxCollider>();
  GameObject* right = world->CreateObject("right", &car->transform());
  right->transform().SetLocalPosition({2, 0, 0});
  auto* rightBox = right->AddComponent<platform::BoxCollider>();
  RaycastHit hit;
  // No frame or step runs between building the car and casting, so the query has to take in the
  // new body by itself. Both colliders belong to the one body on the car, so the body alone cannot
  // tell left from right.
  ASSERT_TRUE(Physics::Raycast({2, 10, 0}, {0, -1, 0}, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, rightBox);
  ASSERT_TRUE(Physics::Raycast({-2, 10, 0}, {0, -1, 0}, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, leftBox);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(QueriesTest, RaycastSeesBodiesWhereTheLastStepLeftThem) {
  auto* rb = DynamicBox("mover", {0, 0, 0}, {1, 1, 1})->GetComponent<platform::RigidBody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({50, 0, 0});
  Steps(10);  // 10 m along x
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100));
}

TEST_F(QueriesTest, OverlapSphereFindsExactlyTheCollidersInRange) {
  std::vector<Collider*> balls;
  for (int i = 1; i <= 6; ++i) {
    GameObject* go = world->CreateObject("ball" + std::to_string(i));
    go->SetLayer(i == 2 ? 8 : 0);
    go->transform().SetPosition({static_cast<float>(i), 0, 0});
    auto* s = go->AddComponent<platform::SphereCollider>();
    s->SetRadius(0.25f);
    s->SetIsTrigger(i == 3);
    balls.push_back(s);
  }
  auto has = [](const std::vector<Collider*>& found, Collider* c) {
    return std::find(found.begin(), found.end(), c) != found.end();
  };
  std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 3.5f);
  // Surfaces at 0.75, 1.75, 2.75, 3.75 ...: balls 1 and 2 (ball 3 is a trigger).
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(has(found, balls[0]));
  EXPECT_TRUE(has(found, balls[1]));
  found = Physics::OverlapSphere({0, 0, 0}, 3.5f, Physics::kAllLayers,
                                 platform::QueryTriggers::Collide);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_TRUE(has(found, balls[2]));
  // The mask drops ball 2 by its layer, and ball 3 is out again because triggers are ignored by
  // default, which leaves ball 1. The last query stops at 0.7, short of that ball's surface at
  // 0.75.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.5f, found, ~(1u << 8)), 1);
  EXPECT_EQ(found.front(), balls[0]);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.7f, found), 0);
}

/// The colliders Bullet's own contact test of a sphere reports, in its order: what an overlap
/// query must answer.
std::vector<Collider*> ContactTestOfSphere(platform::World& world, const platform::Vector3& centre,
                                           float radius, bool triggers) {
  namespace pi = platform::physics_internal;
  struct Found : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
      // Bullet also reports points where the shapes are close but still apart, with a positive
      // distance. Those are no overlap; touching at exactly 0 counts.
      if (pt.getDistance() > 0) return 0;
      // The query sphere can arrive as either of the two objects, so the other side is worked out
      // for each point. Object and index must come from the same side: the index picks the child
      // collider of a compound body.
      const bool firstIsQuery = w0->getCollisionObject() == query;
      pi::ColliderProxy* cp = pi::PhysicsWorld::ColliderOf(
          firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject(),
          firstIsQuery ? index1 : index0);
      // One pair can give several contact points, so a collider already listed is skipped. The
      // linear search keeps the order of first report, which the caller compares; a sorted set
      // would lose it.
      if (cp && (triggers || !cp->trigger) &&
          std::find(out.begin(), out.end(), cp->collider) == out.end()) {
        out.push_back(cp->collider);
      }
      return 0;
    }
    const btCollisionObject* query = nullptr;
    bool triggers = false;
    std::vector<Collider*> out;
  } found;
  btSphereShape sphere(radius);
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), pi::ToBt(centre)));
  found.query = &query;
  found.triggers = triggers;
  auto& engine = world.System<platform::PhysicsSystem>().engine();
  // This goes to Bullet directly and not through Physics, so it has to call PrepareQuery itself
  // before the test.
  engine.PrepareQuery();
  engine.bullet().contactTest(&query, found);
  return found.out;
}

// Boxes, spheres, capsules, ramps and bodies of several parts, turned every way, just inside,
// just outside and well within spheres small and large (a sphere's centre inside some of
// them): the overlap query finds what Bullet's contact test finds, in the same order.
TEST_F(QueriesTest, OverlapSphereAnswersAsBulletsContactTest) {
  // The fixed seed makes a failure repeatable. The draws share one sequence, so adding, removing
  // or reordering a call to uniform changes the pieces that come after it.
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  };
  auto direction = [&] {
    const Vector3 d{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)};
    return glm::length(d) > 1e-3f ? glm::normalize(d) : Vector3(0, 1, 0);
  };
  const Vector3 centre{3, 1, -2};
  for (float radius : {0.8f, 6.0f, 79.0f}) {
    SCOPED_TRACE(testing::Message() << "radius " << radius);
    std::vector<GameObject*> made;
    for (int i = 0; i < 160; ++i) {
      // Surfaces about the sphere's: 2 cm to a few metres in or out, some well within.
      const float reach = i % 4 == 0 ? uniform(0, radius) : radius + uniform(-0.3f, 0.3f);
      GameObject* go = world->CreateObject("piece" + std::to_string(i));
      // The centre goes 0.5 m beyond reach, so that the near side of a piece about 1 m across lies
      // close to the sphere's surface. For radius 6 and i = 1 the centre is 6.2 to 6.8 m away.
      go->transform().SetPosition(centre + direction() * (reach + 0.5f));
      go->transform().SetEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
      // Kind (i % 5), placement (i % 4) and trigger (i % 7) use divisors without a common factor,
      // so each combination occurs within 140 pieces. The 160 made here cover them all; a change
      // to one divisor should keep that.
      switch (i % 5) {
        case 0:
          go->AddComponent<platform::BoxCollider>()->SetSize(
              {uniform(0.2f, 3), uniform(0.2f, 3), uniform(0.2f, 3)});
          break;
        case 1:
          go->AddComponent<platform::SphereCollider>()->SetRadius(uniform(0.1f, 1.5f));
          break;
        case 2:
          go->AddComponent<platform::CapsuleCollider>()->SetHeight(uniform(1, 4));
          break;
        case 3:
          go->AddComponent<platform::MeshCollider>()->SetWedge({2, 1, 3});
          break;
        case 4:
          for (int part = 0; part < 3; ++part) {
            GameObject* child = world->CreateObject("part", &go->transform());
            child->transform().SetLocalPosition({part - 1.0f, 0, part * 0.5f});
            child->AddComponent<platform::BoxCollider>()->SetSize({0.9f, 0.5f, 1.2f});
          }
          go->AddComponent<platform::RigidBody>()->SetUseGravity(false);
          break;
      }
      // For the five-way split's last kind this marks one of the three parts, giving a body that
      // mixes a trigger with solid colliders, as at i = 14.
      if (i % 7 == 0) go->GetComponentInChildren<Collider>()->SetIsTrigger(true);
      made.push_back(go);
    }
    // A long road piece under the centre, and a box around it.
    made.push_back(StaticBox("road", centre + Vector3(0, -0.2f, 20), {20, 0.5f, 100}));
    made.push_back(StaticBox("around", centre, {1, 1, 1}));
    Steps(1);
    for (bool triggers : {false, true}) {
      const std::vector<Collider*> expected = ContactTestOfSphere(*world, centre, radius, triggers);
      // Two empty lists would also be equal, so the reference must have found a fair number first.
      EXPECT_GT(expected.size(), 10u);
      std::vector<Collider*> found;
      Physics::OverlapSphere(
          centre, radius, found, Physics::kAllLayers,
          triggers ? platform::QueryTriggers::Collide : platform::QueryTriggers::Ignore);
      EXPECT_EQ(found, expected) << (triggers ? "with triggers" : "without triggers");
    }
    for (GameObject* go : made) world->Destroy(go);
    Steps(1);
  }
}

TEST_F(QueriesTest, BoundsAndClosestPointFollowTheTransform) {
  GameObject* go = StaticBox("box", {10, 0, 0}, {2, 2, 4});
  go->transform().SetEulerAngles({0, 90, 0});
  auto* box = go->GetComponent<platform::BoxCollider>();
  box->SetCenter({0, 0, 1});
  // The 90 degree turn about y takes local z to world x: the centre offset of 1 moves the middle
  // from x = 10 to 11, and the 4 m length now runs along x from 9 to 13. That is why the point
  // nearest to x = 20 is 13.
  const platform::Bounds b = box->bounds();
  ExpectNear(b.center, {11, 0, 0}, 1e-4f);
  ExpectNear(b.size(), {4, 2, 2}, 1e-4f);
  ExpectNear(box->ClosestPoint({20, 0, 0}), {13, 0, 0}, 1e-4f);
  ExpectNear(box->ClosestPoint({11, 0.5f, 0}), {11, 0.5f, 0}, 1e-4f);  // inside: the point
  EXPECT_TRUE(b.Contains(b.ClosestPoint({0, 0, 0})));

  GameObject* cap = world->CreateObject("capsule");
  auto* capsule = cap->AddComponent<platform::CapsuleCollider>();
  capsule->SetHeight(4);
  // The height of 4 includes the round caps, so the top is at y = 2. The radius is 0.5, so at y =
  // 0.5, on the straight part, the nearest point is 0.5 m from the axis.
  ExpectNear(capsule->ClosestPoint({0, 10, 0}), {0, 2, 0}, 1e-4f);
  ExpectNear(capsule->ClosestPoint({3, 0.5f, 0}), {0.5f, 0.5f, 0}, 1e-4f);
  ExpectNear(capsule->bounds().size(), {1, 4, 1}, 1e-4f);

  GameObject* ramp = world->CreateObject("ramp");
  auto* mesh = ramp->AddComponent<platform::MeshCollider>();
  mesh->SetWedge({4, 2, 8});
  ExpectNear(mesh->bounds().size(), {4, 2, 8}, 1e-4f);
  // The wedge stands on its origin instead of being centred in height: its underside is at y = 0,
  // where a centred one 2 m high would have it at -1.
  ExpectNear(mesh->ClosestPoint({0, -3, 0}), {0, 0, 0}, 1e-4f);
}

TEST_F(QueriesTest, MeshWithBadIndicesIsLoggedAndCollidesWithNothing) {
  GameObject* go = world->CreateObject("broken");
  auto* mesh = go->AddComponent<platform::MeshCollider>();
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  EXPECT_TRUE(log.Contains("MeshCollider on broken was given triangles that do not index"));
  // The ray would pass through the triangle if it were there: x + z = 0.4 is inside its long edge
  // at 1. The miss therefore comes from the refused mesh (index 7 with three vertices), as the hit
  // after the valid SetMesh confirms.
  EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}));
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
  EXPECT_TRUE(Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}));
}

TEST_F(QueriesTest, LayerNamesAndGravityAreSettingsOfTheWorld) {
  EXPECT_EQ(Physics::NameToLayer("Default"), 0);
  Physics::SetLayerName(9, "TrafficCarVolume");
  EXPECT_EQ(Physics::NameToLayer("TrafficCarVolume"), 9);
  EXPECT_EQ(Physics::LayerToName(9), "TrafficCarVolume");
  EXPECT_EQ(Physics::GetMask({"Default", "TrafficCarVolume"}), 1u | (1u << 9));
  EXPECT_EQ(Physics::NameToLayer("Nowhere"), -1);
  Physics::SetGravity({0, -1, 0});
  auto* rb = DynamicBox("faller", {0, 0, 0}, {1, 1, 1})->GetComponent<platform::RigidBody>();
  // 50 steps are 1 s, so a gravity of -1 gives a speed of -1 m/s. There is nothing below the box
  // to stop it.
  Steps(50);
  EXPECT_NEAR(rb->velocity().y, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace stunt::test
