// Rigid bodies: force modes, kinematic bodies, freezes, drag, teleports and moving platforms.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace stunt::test {
namespace {

using platform::ForceMode;
using platform::Physics;
using platform::RigidBody;

class BodiesTest : public PhysicsFixture {
 protected:
  BodiesTest() { platform::Physics::SetGravity({0, 0, 0}); }
};

TEST_F(BodiesTest, VelocityChangeIgnoresMassWhileForceAndImpulseDoNot) {
  for (float mass : {1.0f, 4.0f}) {
    auto* a = DynamicBox("a", {0, 0, 0}, {1, 1, 1}, mass)->GetComponent<RigidBody>();
    auto* b = DynamicBox("b", {10, 0, 0}, {1, 1, 1}, mass)->GetComponent<RigidBody>();
    auto* c = DynamicBox("c", {20, 0, 0}, {1, 1, 1}, mass)->GetComponent<RigidBody>();
    a->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    b->AddForce({2, 0, 0}, ForceMode::Impulse);
    c->AddForce({100, 0, 0}, ForceMode::Force);  // for one step of 0.02 s
    Steps(1);
    EXPECT_NEAR(a->velocity().x, 2.0f, 1e-4f) << "mass " << mass;
    EXPECT_NEAR(b->velocity().x, 2.0f / mass, 1e-4f) << "mass " << mass;
    EXPECT_NEAR(c->velocity().x, 100.0f * 0.02f / mass, 1e-3f) << "mass " << mass;
    Steps(1);
    EXPECT_NEAR(c->velocity().x, 100.0f * 0.02f / mass, 1e-3f) << "a force lasts one step";
    for (auto* rb : {a, b, c}) world->Destroy(&rb->gameObject());
    Frames(1);
  }
}

TEST_F(BodiesTest, AccelerationIgnoresMassAndForceAtAnOffsetSpins) {
  auto* heavy = DynamicBox("heavy", {0, 0, 0}, {1, 1, 1}, 50)->GetComponent<RigidBody>();
  heavy->AddForce({0, 0, 10}, ForceMode::Acceleration);
  auto* spun = DynamicBox("spun", {10, 0, 0}, {1, 1, 1}, 1)->GetComponent<RigidBody>();
  spun->AddForceAtPosition({0, 0, 1}, {11, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(heavy->velocity().z, 0.2f, 1e-3f);
  EXPECT_NEAR(spun->velocity().z, 1.0f, 1e-3f);
  EXPECT_LT(spun->angularVelocity().y, -0.1f) << "a push at +x towards +z turns it about -y";
}

TEST_F(BodiesTest, KinematicBodyIsNotMovedByCollisions) {
  auto* wall = DynamicBox("wall", {0, 0, 0}, {4, 4, 1}, 1)->GetComponent<RigidBody>();
  wall->SetIsKinematic(true);
  auto* ball = DynamicBox("ball", {0, 0, -5}, {1, 1, 1}, 1000)->GetComponent<RigidBody>();
  ball->SetVelocity({0, 0, 20});
  Steps(50);
  ExpectNear(wall->transform().position(), {0, 0, 0}, 1e-5f);
  EXPECT_LT(ball->transform().position().z, -0.9f) << "the wall stops the heavy box";
  EXPECT_LT(ball->velocity().z, 1.0f);
}

TEST_F(BodiesTest, KinematicMovePositionPushesDynamicBodies) {
  auto* pusher = DynamicBox("pusher", {0, 0, 0}, {1, 1, 1})->GetComponent<RigidBody>();
  pusher->SetIsKinematic(true);
  auto* box = DynamicBox("box", {0, 0, 1.5f}, {1, 1, 1})->GetComponent<RigidBody>();
  for (int i = 1; i <= 50; ++i) {
    pusher->MovePosition({0, 0, 0.05f * i});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().z, 2.5f, 1e-4f);
  EXPECT_GT(box->transform().position().z, 3.4f) << "pushed ahead of the pusher";
}

TEST_F(BodiesTest, FrozenAxesDoNotMove) {
  platform::Physics::SetGravity({0, -9.81f, 0});
  auto* rb = DynamicBox("frozen", {0, 5, 0}, {1, 1, 1})->GetComponent<RigidBody>();
  rb->SetConstraints(platform::kFreezePositionY | platform::kFreezeRotation);
  rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Steps(25);
  EXPECT_NEAR(rb->transform().position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(rb->transform().position().x, 1.5f, 0.01f);
  EXPECT_LT(platform::math::Angle(rb->transform().rotation(), platform::math::Identity()), 0.01f);
}

TEST_F(BodiesTest, DragDividesVelocityEachStepAndGravityCanBeSwitchedOff) {
  platform::Physics::SetGravity({0, -10, 0});
  auto* rb = DynamicBox("drag", {0, 0, 0}, {1, 1, 1})->GetComponent<RigidBody>();
  rb->SetUseGravity(false);
  rb->SetDrag(2);
  rb->SetVelocity({10, 0, 0});
  Steps(10);
  EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / (1 + 2 * 0.02f), 10.0f), 0.01f);
  EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(BodiesTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
  auto* rb = DynamicBox("tele", {0, 0, 0}, {1, 1, 1})->GetComponent<RigidBody>();
  rb->SetVelocity({1, 0, 0});
  Steps(5);
  rb->transform().SetPosition({100, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb->transform().position().x, 100.02f, 1e-3f);
  EXPECT_NEAR(rb->position().x, 100.02f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(BodiesTest, StaticColliderMovedByScriptCarriesWhatRestsOnIt) {
  platform::Physics::SetGravity({0, -9.81f, 0});
  GameObject* platformObj = StaticBox("platform", {0, 0, 0}, {6, 0.5f, 6});
  auto* rider = DynamicBox("rider", {0, 0.76f, 0}, {1, 1, 1})->GetComponent<RigidBody>();
  Steps(20);  // settle
  const float start = rider->transform().position().x;
  for (int i = 0; i < 120; ++i) {  // 2 s at 1 m/s, moved once a frame
    platformObj->transform().Translate({1.0f / 60, 0, 0}, platform::Space::World);
    Frames(1);
  }
  EXPECT_NEAR(platformObj->transform().position().x, 2.0f, 1e-3f);
  EXPECT_GT(rider->transform().position().x - start, 1.5f) << "friction carries the rider";
  EXPECT_GT(rider->transform().position().y, 0.5f) << "still on top";
  // Stopped, the platform keeps nothing awake (a road piece moved ahead once); moved again,
  // it wakes and carries the rider.
  Steps(300);
  EXPECT_TRUE(rider->IsSleeping());
  const float parked = rider->transform().position().x;
  for (int i = 0; i < 60; ++i) {
    platformObj->transform().Translate({1.0f / 60, 0, 0}, platform::Space::World);
    Frames(1);
  }
  EXPECT_FALSE(rider->IsSleeping());
  EXPECT_GT(rider->transform().position().x - parked, 0.7f);
}

// Among many static colliders that never move, the few that game code moves — directly, by
// an ancestor, by a new parent, by a new layer — are the ones physics sees move.
TEST_F(BodiesTest, StaticCollidersFollowMovesOfTheirOwnAndOfTheirAncestors) {
  for (int i = 0; i < 200; ++i)
    StaticBox("still", {float(i % 20) * 3, -20, float(i / 20) * 3}, {1, 1, 1});
  GameObject* rig = world->CreateObject("rig");
  GameObject* arm = world->CreateObject("arm", &rig->transform());
  GameObject* box = StaticBox("box", {0, 0, 5}, {1, 1, 1});
  box->transform().SetParent(&arm->transform(), true);
  GameObject* other = world->CreateObject("other");
  other->transform().SetPosition({0, 0, 30});
  auto hitAt = [](const Vector3& from) {
    platform::RaycastHit hit;
    return Physics::Raycast(from, {0, 0, 1}, 100, Physics::kAllLayers, hit) ? hit.point.z : -1;
  };
  Steps(2);
  EXPECT_NEAR(hitAt({0, 0, 0}), 4.5f, 1e-3f);
  rig->transform().SetPosition({0, 0, 10});  // the grandparent moves it
  Steps(2);
  EXPECT_NEAR(hitAt({0, 0, 0}), 14.5f, 1e-3f);
  arm->transform().SetLocalPosition({0, 3, 0});  // the parent lifts it out of the ray
  Steps(2);
  EXPECT_LT(hitAt({0, 0, 0}), 0);
  EXPECT_NEAR(hitAt({0, 3, 0}), 14.5f, 1e-3f);
  box->transform().SetParent(&other->transform(), false);  // keeps its local (0, 0, -10)
  Steps(2);
  EXPECT_NEAR(hitAt({0, 0, 0}), 34.5f, 1e-3f);
  box->SetLayer(8);
  Steps(1);
  platform::RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 8), hit));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 8, hit));
}

// A body's colliders are carried by it without being looked at; changes made below the body
// (a collider or a part between it and the body moved, scaled, re-layered or taken away) reach
// physics all the same.
TEST_F(BodiesTest, ABodysCollidersFollowChangesMadeBelowIt) {
  GameObject* car = world->CreateObject("car");
  auto* body = car->AddComponent<RigidBody>();
  body->SetVelocity({0, 0, 10});
  GameObject* mount = world->CreateObject("mount", &car->transform());
  GameObject* part = world->CreateObject("part", &mount->transform());
  part->transform().SetLocalPosition({0, 0, 2});
  part->AddComponent<platform::BoxCollider>();
  auto hitX = [](float x) {
    platform::RaycastHit hit;
    return Physics::Raycast({x, 10, 1}, {0, -1, 0}, 100, Physics::kAllLayers, hit) &&
           hit.collider->gameObject().name() == "part";
  };
  Steps(10);  // carried 2 m along z: the part stands at z 4
  platform::RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.point.z, 3.5f, 0.05f);
  body->SetVelocity({0, 0, 0});
  car->transform().SetPosition({0, 0, -1});  // the part at z 1 from here on
  struct Change {
    const char* what;
    std::function<void()> make;
    float hitAt;  // x where a ray down meets the part afterwards
  };
  const std::vector<Change> changes = {
      {"the part moved",
       [&] {
         part->transform().SetLocalPosition({3, 0, 2});
       },
       3},
      {"the mount moved",
       [&] {
         mount->transform().SetLocalPosition({-6, 0, 0});
       },
       -3},
      {"the part scaled",
       [&] {
         part->transform().SetLocalScale({6, 1, 1});
       },
       -5.5f},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    Steps(2);
    EXPECT_TRUE(hitX(c.hitAt));
  }
  part->SetLayer(8);
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({-3, 10, 1}, {0, -1, 0}, 100, ~(1u << 8), hit));
  EXPECT_TRUE(Physics::Raycast({-3, 10, 1}, {0, -1, 0}, 100, 1u << 8, hit));
  // Taken off the body it stands still where it was, and is watched as a static collider.
  part->transform().SetParent(nullptr, true);
  body->SetVelocity({0, 0, 10});
  Steps(10);
  EXPECT_TRUE(Physics::Raycast({-3, 10, 1}, {0, -1, 0}, 100, 1u << 8, hit));
  EXPECT_EQ(hit.rigidbody(), nullptr);
  part->transform().SetPosition({20, 0, 1});
  Steps(2);
  EXPECT_TRUE(Physics::Raycast({20, 10, 1}, {0, -1, 0}, 100, 1u << 8, hit));
}

// A course of static colliders built at once goes straight into the broadphase's tree of
// still objects (none of them waits there to be moved over in a later step, all at once); a
// few added at a time take Bullet's way there. Either way bodies meet them, rays hit them, and
// one moved by game code follows.
TEST_F(BodiesTest, ACourseBuiltAtOnceStartsInTheStillTreeAndStillMeetsBodies) {
  auto& broadphase = static_cast<btDbvtBroadphase&>(
      *world->System<platform::PhysicsSystem>().engine().bullet().getBroadphase());
  for (int count : {300, 20}) {
    SCOPED_TRACE(testing::Message() << count << " colliders");
    std::vector<GameObject*> posts;
    for (int i = 0; i < count; ++i) {
      posts.push_back(StaticBox("post", {float(i % 20) * 3, float(i / 20) * 3, 0}, {1, 1, 1}, 0));
    }
    auto* ball = DynamicSphere("ball", {0, 0, -5}, 0.5f)->GetComponent<RigidBody>();
    ball->SetVelocity({0, 0, 10});
    Steps(1);
    const int still = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].m_leaves;
    if (count >= 256) {
      EXPECT_EQ(still, count);
    } else {
      EXPECT_EQ(still, 0) << "staged as Bullet does";
    }
    Steps(30);
    EXPECT_LT(ball->transform().position().z, -0.5f) << "stopped by the first post";
    posts.back()->transform().SetPosition({100, 0, 0});
    Steps(2);
    platform::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({100, 0, -10}, {0, 0, 1}, 20, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject().transform().position().x, 100);
    for (GameObject* post : posts) world->Destroy(post);
    world->Destroy(&ball->gameObject());
    Steps(3);
  }
}

TEST_F(BodiesTest, BodyAddedAfterItsCollidersTakesThemAndComputesTheirCentre) {
  GameObject* root = world->CreateObject("root");
  GameObject* part = world->CreateObject("part", &root->transform());
  part->transform().SetLocalPosition({2, 0, 0});
  part->AddComponent<platform::BoxCollider>();
  auto* rb = root->AddComponent<RigidBody>();
  EXPECT_EQ(part->GetComponent<platform::BoxCollider>()->attachedRigidbody(), rb);
  rb->SetAngularVelocity({0, 1, 0});
  Steps(10);
  // The body turns about its own origin; the part swings round with it.
  ExpectNear(root->transform().position(), {0, 0, 0}, 1e-4f);
  EXPECT_NEAR(glm::length(part->transform().position()), 2.0f, 1e-3f);
  EXPECT_LT(part->transform().position().z, -0.3f);
}

TEST_F(BodiesTest, SleepingBodyWakesWhenPushed) {
  platform::Physics::SetGravity({0, -9.81f, 0});
  StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* rb = DynamicBox("sleeper", {0, 0.5f, 0}, {1, 1, 1})->GetComponent<RigidBody>();
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb->IsSleeping());
  Steps(5);
  EXPECT_GT(rb->transform().position().y, 0.8f);
}

}  // namespace
}  // namespace stunt::test
