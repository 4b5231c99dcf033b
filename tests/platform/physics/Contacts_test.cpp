// Triggers and collisions: enter / stay / exit, contact normals, compound bodies, the layer
// matrix, deactivation, and bodies described in scene files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace stunt::test {
namespace {

using platform::Collider;
using platform::Collision;
using platform::RigidBody;

/// Counts the contact callbacks its object receives and keeps the first collision's data.
class ContactProbe : public platform::Component {
  STUNT_COMPONENT(ContactProbe, platform::Component)

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    // The count is read before Note raises it at the end, so the block runs for the first enter
    // alone. With the Note call moved above it, the first... fields would keep their defaults.
    if (counts["CollisionEnter"] == 0) {
      firstNormal = c.contacts.empty() ? platform::Vector3(0) : c.GetContact(0).normal;
      firstOther = c.gameObject;
      firstBody = c.rigidbody;
      firstRelative = c.relativeVelocity;
      firstContacts = c.contactCount();
    }
    Note("CollisionEnter", *c.collider);
  }
  void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
  void OnCollisionExit(const Collision& c) override {
    EXPECT_EQ(c.contactCount(), 0);
    Note("CollisionExit", *c.collider);
  }
  // Trigger and collision callbacks all end here. Stays and exits overwrite lastOther too, so
  // after a test it names the collider of the latest callback, not of the first.
  void Note(const std::string& what, Collider& other) {
    ++counts[what];
    lastOther = &other;
  }

  // Reading a missing key with [] adds it with 0, so a test can ask for a callback that never
  // came. A test that compares whole maps must copy them after such reads, or the added key alone
  // makes them differ.
  std::map<std::string, int> counts;
  platform::Vector3 firstNormal{0};
  platform::Vector3 firstRelative{0};
  platform::GameObject* firstOther = nullptr;
  RigidBody* firstBody = nullptr;
  int firstContacts = 0;
  Collider* lastOther = nullptr;
};
STUNT_REGISTER_COMPONENT(ContactProbe, "ContactProbe")

/// A pickup that hides itself on entry, as coins do.
class Hider : public platform::Component {
  STUNT_COMPONENT(Hider, platform::Component)
  void OnTriggerEnter(Collider&) override {
    ++entries;
    gameObject().SetActive(false);
  }
  void OnTriggerStay(Collider&) override { ++stays; }
  int entries = 0, stays = 0;
};
STUNT_REGISTER_COMPONENT(Hider, "Hider")

class ContactsTest : public PhysicsFixture {};

TEST_F(ContactsTest, BodyPassingThroughATriggerReportsOneEnterAndOneExitOnBothSides) {
  platform::Physics::SetGravity({0, 0, 0});
  GameObject* gate = StaticBox("gate", {0, 0, 0}, {4, 4, 1});
  gate->GetComponent<platform::BoxCollider>()->SetIsTrigger(true);
  auto* gateProbe = gate->AddComponent<ContactProbe>();
  GameObject* car = DynamicSphere("car", {0, 0, -5}, 0.5f);
  auto* carProbe = car->AddComponent<ContactProbe>();
  car->GetComponent<RigidBody>()->SetVelocity({0, 0, 5});
  Steps(150);  // 3 s: from z = -5 to z = 10
  for (ContactProbe* p : {gateProbe, carProbe}) {
    EXPECT_EQ(p->counts["TriggerEnter"], 1);
    EXPECT_EQ(p->counts["TriggerExit"], 1);
    // Gate and sphere each reach 0.5 m from their centres, so they overlap from z = -1 to z = 1: 2
    // m at 5 m/s is 0.4 s, about 20 steps. The bound of 5 leaves ample room.
    EXPECT_GT(p->counts["TriggerStay"], 5);
    EXPECT_EQ(p->counts["CollisionEnter"], 0) << "a trigger stops nothing";
  }
  EXPECT_EQ(gateProbe->lastOther, car->GetComponent<Collider>());
  EXPECT_EQ(carProbe->lastOther, gate->GetComponent<Collider>());
  EXPECT_NEAR(car->transform().position().z, 10.0f, 0.05f);
}

// Triggers that game code turns in place every frame (spinning pickups) meet a body passing
// through as still ones do. Only those whose turn moves their shape become kinematic in
// Bullet: a sphere about its centre stays a static object.
TEST_F(ContactsTest, TriggersTurnedInPlaceMeetBodiesAndStayStaticWhenTheirShapeStaysPut) {
  // The off-centre sphere sits 0.3 m from the object's origin, so a turn about y swings it round a
  // circle, while the centred one covers the same space at any angle.
  struct Case {
    const char* name;
    bool sphere;
    Vector3 center;
    bool staysStatic;
  };
  const Case cases[] = {
      {"sphere", true, {0, 0, 0}, true},
      {"off-centre sphere", true, {0.3f, 0, 0}, false},
      {"box", false, {0, 0, 0}, false},
  };
  platform::Physics::SetGravity({0, 0, 0});
  auto& engine = world->System<platform::PhysicsSystem>().engine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* pickup = world->CreateObject("pickup");
    Collider* trigger = nullptr;
    if (c.sphere) {
      auto* sphere = pickup->AddComponent<platform::SphereCollider>();
      sphere->SetRadius(1);
      sphere->SetCenter(c.center);
      trigger = sphere;
    } else {
      trigger = pickup->AddComponent<platform::BoxCollider>();
    }
    trigger->SetIsTrigger(true);
    auto* probe = pickup->AddComponent<ContactProbe>();
    GameObject* car = DynamicSphere("car", {0, 0, -5}, 0.5f);
    car->GetComponent<RigidBody>()->SetVelocity({0, 0, 5});
    for (int i = 0; i < 120; ++i) {  // 2 s: the car from z = -5 to z = 5
      pickup->transform().Rotate({0, 3, 0});
      Frames(1);
    }
    // Two frames last 0.033 s, longer than one step of 0.02 s, so at least one step falls after
    // the last turn and Bullet can take the final pose.
    Frames(2);  // a step after the last turn
    EXPECT_EQ(probe->counts["TriggerEnter"], 1);
    EXPECT_EQ(probe->counts["TriggerExit"], 1);
    // The trigger's Bullet object is found by going through the whole world and asking each object
    // for its collider; -1 is the index Bullet uses where there is no child shape. Objects without
    // a proxy are skipped, and the ASSERT below ends the test before a null own is used.
    const btCollisionObjectArray& all = engine.bullet().getCollisionObjectArray();
    const btCollisionObject* own = nullptr;
    for (int i = 0; i < all.size(); ++i) {
      const auto* cp = platform::physics_internal::PhysicsWorld::ColliderOf(all[i], -1);
      if (cp && cp->collider == trigger) own = all[i];
    }
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->isStaticObject(), c.staysStatic);
    const glm::quat turned = pickup->transform().rotation();
    const btQuaternion inBullet = own->getWorldTransform().getRotation();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1. glm's constructor takes w first, hence the argument order.
    EXPECT_NEAR(std::fabs(glm::dot(
                    turned, glm::quat(inBullet.w(), inBullet.x(), inBullet.y(), inBullet.z()))),
                1, 1e-5f)
        << "Bullet keeps the turned pose";
    world->Destroy(pickup);
    world->Destroy(car);
    Frames(1);
  }
}

TEST_F(ContactsTest, FirstContactNormalPointsFromTheOtherColliderTowardsTheReceiver) {
  GameObject* ground = StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* groundProbe = ground->AddComponent<ContactProbe>();
  GameObject* box = DynamicBox("box", {0, 2, 0}, {1, 1, 1});
  auto* boxProbe = box->AddComponent<ContactProbe>();
  // The box's underside starts 1.5 m above the ground. At 9.81 m/s^2 that drop takes about 0.55 s
  // and ends near 5.4 m/s, so 100 steps (2 s) leave time to settle and the impact clears the 4 m/s
  // bound.
  Steps(100);
  ASSERT_EQ(boxProbe->counts["CollisionEnter"], 1);
  EXPECT_EQ(groundProbe->counts["CollisionEnter"], 1);
  ExpectNear(boxProbe->firstNormal, {0, 1, 0}, 1e-3f);
  ExpectNear(groundProbe->firstNormal, {0, -1, 0}, 1e-3f);
  EXPECT_GE(boxProbe->firstContacts, 1);
  EXPECT_EQ(boxProbe->firstOther, ground);
  EXPECT_EQ(boxProbe->firstBody, nullptr) << "the ground is static";
  EXPECT_EQ(groundProbe->firstBody, box->GetComponent<RigidBody>());
  // The relative velocity is the receiver's minus the other's: about -5.4 - 0 for the falling box
  // and 0 - (-5.4) for the still ground, hence the opposite signs.
  EXPECT_LT(boxProbe->firstRelative.y, -4.0f) << "the box was falling onto the ground";
  EXPECT_GT(groundProbe->firstRelative.y, 4.0f);
  EXPECT_GT(boxProbe->counts["CollisionStay"], 10);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f) << "resting on the ground";
}

TEST_F(ContactsTest, CompoundBodyDeliversToTheColliderObjectAndTheBodyObjectOnceEach) {
  StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* car = world->CreateObject("car");
  car->transform().SetPosition({0, 1, 0});
  auto* rootProbe = car->AddComponent<ContactProbe>();
  // The body is added before there is any collider, and the child colliders made afterwards must
  // still join it. The root has no collider of its own, so what its probe counts comes from the
  // children.
  car->AddComponent<RigidBody>();
  GameObject* front = world->CreateObject("front", &car->transform());
  front->transform().SetLocalPosition({0, 0, 1});
  front->AddComponent<platform::BoxCollider>();
  auto* frontProbe = front->AddComponent<ContactProbe>();
  GameObject* back = world->CreateObject("back", &car->transform());
  back->transform().SetLocalPosition({0, 0, -1});
  back->AddComponent<platform::BoxCollider>();
  Steps(60);
  EXPECT_EQ(frontProbe->counts["CollisionEnter"], 1);
  EXPECT_EQ(rootProbe->counts["CollisionEnter"], 2) << "one per collider of the body";
  EXPECT_NEAR(front->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(back->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, DeactivatedObjectStopsSendingCallbacksWithoutAnExit) {
  GameObject* ground = StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* groundProbe = ground->AddComponent<ContactProbe>();
  GameObject* zone = StaticBox("zone", {0, 0.5f, 0}, {3, 3, 3});
  zone->GetComponent<platform::BoxCollider>()->SetIsTrigger(true);
  auto* zoneProbe = zone->AddComponent<ContactProbe>();
  GameObject* box = DynamicBox("box", {0, 0.5f, 0}, {1, 1, 1});
  // With a threshold of 0 the resting box is not put to sleep, so the silence checked later comes
  // from the deactivation and not from sleep.
  box->GetComponent<RigidBody>()->SetSleepThreshold(0);
  auto* boxProbe = box->AddComponent<ContactProbe>();
  Steps(20);
  ASSERT_EQ(groundProbe->counts["CollisionEnter"], 1);
  ASSERT_EQ(zoneProbe->counts["TriggerEnter"], 1);
  box->SetActive(false);
  // These are copies of the whole maps, so the comparison after the next 20 steps catches a
  // callback of any kind, even one whose key was not there before.
  const auto groundBefore = groundProbe->counts;
  const auto zoneBefore = zoneProbe->counts;
  const auto boxBefore = boxProbe->counts;
  Steps(20);
  EXPECT_EQ(groundProbe->counts, groundBefore) << "no exit, no stay";
  EXPECT_EQ(zoneProbe->counts, zoneBefore);
  EXPECT_EQ(boxProbe->counts, boxBefore);
  box->SetActive(true);
  Steps(5);
  EXPECT_EQ(zoneProbe->counts["TriggerEnter"], 2) << "back inside: a fresh enter";
  // Checked at the end, this covers the moment of deactivation as well as the steps after it: the
  // pair was dropped silently, which is why the return counts as new.
  EXPECT_EQ(zoneProbe->counts["TriggerExit"], 0);
  EXPECT_EQ(groundProbe->counts["CollisionEnter"], 2);
}

TEST_F(ContactsTest, CallbackThatDeactivatesItsObjectEndsThatObjectsCallbacks) {
  platform::Physics::SetGravity({0, 0, 0});
  GameObject* coin = StaticBox("coin", {0, 0, 0}, {1, 1, 1});
  coin->GetComponent<platform::BoxCollider>()->SetIsTrigger(true);
  auto* hider = coin->AddComponent<Hider>();
  GameObject* car = DynamicSphere("car", {0, 0, -2}, 0.5f);
  auto* carProbe = car->AddComponent<ContactProbe>();
  // The sphere touches the coin when its centre is at z = -1, after 1 m or 0.2 s. The 60 steps
  // last 1.2 s and carry it on to z = 4, so stays and an exit would have had time to come.
  car->GetComponent<RigidBody>()->SetVelocity({0, 0, 5});
  Steps(60);
  EXPECT_EQ(hider->entries, 1);
  EXPECT_EQ(hider->stays, 0);
  // Whichever side hears first, the pair ends with the coin: no stay, no exit.
  EXPECT_LE(carProbe->counts["TriggerEnter"], 1);
  EXPECT_EQ(carProbe->counts["TriggerStay"], 0);
  EXPECT_EQ(carProbe->counts["TriggerExit"], 0);
}

TEST_F(ContactsTest, LayerMatrixLetsIgnoredLayersPassThroughEachOther) {
  platform::Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(platform::Physics::GetIgnoreLayerCollision(9, 8));
  StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20}, 9);
  GameObject* ghost = DynamicBox("ghost", {0, 1, 0}, {1, 1, 1}, 1, 8);
  GameObject* solid = DynamicBox("solid", {5, 1, 0}, {1, 1, 1}, 1, 7);
  // In 1.2 s of free fall at 9.81 m/s^2 the ghost drops about 7 m, from y = 1 to about -6. The
  // solid box on layer 7 is the control: the same ground holds it.
  Steps(60);
  EXPECT_LT(ghost->transform().position().y, -2.0f);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.05f);
  // Turning the pair back on lets the next one land.
  platform::Physics::IgnoreLayerCollision(8, 9, false);
  GameObject* lander = DynamicBox("lander", {-5, 1, 0}, {1, 1, 1}, 1, 8);
  Steps(60);
  EXPECT_NEAR(lander->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, ChangingALayerAtRunTimeFiltersAgain) {
  platform::Physics::IgnoreLayerCollision(8, 9);
  StaticBox("ground", {0, -0.5f, 0}, {20, 1, 20}, 9);
  GameObject* box = DynamicBox("box", {0, 0.5f, 0}, {1, 1, 1}, 1, 0);
  Steps(10);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  // The box is already resting on the ground when its layer changes, so the contact in force has
  // to end, not just new pairs be filtered. In the next 0.6 s it falls about 1.8 m, from 0.5 to
  // about -1.3.
  box->SetLayer(8);
  Steps(30);
  EXPECT_LT(box->transform().position().y, -0.5f);
}

/// Writes down the objects entering its trigger, in the order the callbacks come.
class EntryOrder : public platform::Component {
  STUNT_COMPONENT(EntryOrder, platform::Component)
  void OnTriggerEnter(Collider& other) override { names.push_back(other.gameObject().name()); }

 public:
  std::vector<std::string> names;
};
STUNT_REGISTER_COMPONENT(EntryOrder, "EntryOrder")

TEST_F(ContactsTest, CallbacksComeInTheOrderCollidersEnteredNotByRecycledHandles) {
  // Objects made and destroyed elsewhere (a visual component, an effect) leave handle slots
  // that later objects take with a newer generation; the callbacks must not follow them.
  platform::Physics::SetGravity({0, 0, 0});
  for (bool recycle : {false, true}) {
    SCOPED_TRACE(recycle);
    GameObject* gate = StaticBox("gate", {0, 0, 0}, {4, 4, 4});
    gate->GetComponent<platform::BoxCollider>()->SetIsTrigger(true);
    auto* order = gate->AddComponent<EntryOrder>();
    if (recycle) {
      // The extra box stands 50 m off, out of the gate's reach, so it never enters. It goes before
      // "first" is created, which can then take the freed slot.
      world->Destroy(StaticBox("gone", {50, 0, 0}, {1, 1, 1}));
      Frames(1);
    }
    // Both boxes start inside the gate with 1 m between their facing sides, so neither pushes the
    // other and both are there from the first step. The expected order is the order of creation.
    DynamicBox("first", {1, 0, 0}, {1, 1, 1});
    DynamicBox("second", {-1, 0, 0}, {1, 1, 1});
    Steps(2);
    EXPECT_EQ(order->names, (std::vector<std::string>{"first", "second"}));
    for (const char* name : {"gate", "first", "second"}) world->Destroy(world->Find(name));
    Frames(1);
  }
}

class SceneBodiesTest : public PhysicsFixture {
 protected:
  SceneBodiesTest() : PhysicsFixture(FixtureDir("physics")) {}
};

TEST_F(SceneBodiesTest, BodiesCollidersAndRampsComeFromSceneFiles) {
  ASSERT_TRUE(world->LoadScene("Drop"));
  Frames(1);
  GameObject* crate = world->Find("Crate");
  ASSERT_NE(crate, nullptr);
  auto* rb = crate->GetComponent<RigidBody>();
  EXPECT_FLOAT_EQ(rb->mass(), 20.0f);
  EXPECT_EQ(rb->constraints(), platform::kFreezeRotationY);
  auto* sensor = world->FindByPath("/Crate/Sensor")->GetComponent<Collider>();
  EXPECT_TRUE(sensor->isTrigger());
  EXPECT_EQ(sensor->attachedRigidbody(), rb);
  Steps(150);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(sensor->transform().position().y, 0.5f, 0.05f) << "the trigger rides along";
  // The ramp rises along +Z: a ray straight down over its middle meets the slope at half height.
  platform::RaycastHit hit;
  ASSERT_TRUE(
      platform::Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10, platform::Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider, world->Find("Ramp")->GetComponent<Collider>());
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  // The two bounds frame the slope's angle: y above 0.9 keeps it under about 26 degrees, and z
  // below -0.2 makes it more than about 11.5 degrees.
  EXPECT_GT(hit.normal.y, 0.9f);
  EXPECT_LT(hit.normal.z, -0.2f) << "the slope faces the back";
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(SceneBodiesTest, AColliderFieldOfTheWrongTypeRefusesTheScene) {
  world->LoadScene("Drop");
  Frames(1);
  // The result is not looked at here; the refusal shows in the scene that stays active and in the
  // logged message. Loading Drop first gives a scene that has to survive the failed load.
  world->LoadScene("BadCollider");
  Frames(1);
  EXPECT_EQ(world->activeScene().name(), "Drop");
  EXPECT_TRUE(log.Contains("object '/Broken': component 'BoxCollider', field 'size'"));
}

}  // namespace
}  // namespace stunt::test
