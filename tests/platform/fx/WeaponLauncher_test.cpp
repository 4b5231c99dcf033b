// The weapon launcher: shots at its rate while held, none after release, and a shot that hits
// a target sends it the launcher's hit message once and goes back to the pool.
#include "platform/fx/WeaponLauncher.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/fx/PoolRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace {

using platform::Vector3;

// Fires a weapon launcher at a box and counts what the target receives and where the shots end up.
// The launcher takes a shot from a named pool, the shot flies until it hits something or its
// lifetime ends, and a hit sends the launcher's message to the target by name. The component here
// counts one such message, while a probe in the last test records another. The fixture registers
// the shot template and sets up a launcher before each test.
class Wreckable : public platform::Component {
  STUNT_COMPONENT(Wreckable, platform::Component)
 public:
  static void Describe(platform::TypeBuilder<Wreckable>& t) {
    // Messages are found by this string, so it has to match the launcher's hit message.
    t.Method("OnDestroyCar", &Wreckable::OnDestroyCar);
  }
  void OnDestroyCar() { ++hits; }
  int hits = 0;
};
STUNT_REGISTER_COMPONENT(Wreckable, "TestWreckable")

class WeaponLauncherTest : public stunt::test::WorldTest {
 protected:
  WeaponLauncherTest() {
    auto shot = nlohmann::json::parse(R"({"name": "Shot", "components": [
        {"type": "Projectile", "fields": {"speed": 50, "lifetime": 2.5}}]})");
    // Has to come before the launcher's reference is assigned by the same name below.
    platform::Assets<platform::Template>::Add(
        "TestShot", std::make_unique<platform::Template>("TestShot", "test", shot));
    gun = world->CreateObject("Gun")->AddComponent<platform::WeaponLauncher>();
    gun->projectile.Assign("TestShot");
    gun->fireRate = 2;
    gun->hitMessage = "OnDestroyCar";
  }
  platform::Pool& Shots() { return world->System<platform::PoolRegistry>().Get("Projectiles"); }
  // Counts the copies built so far, out or waiting, and not the shots themselves. The two agree
  // only while no copy is reused: the fourth shot of the first test leaves this at 3.
  int Fired() {
    const platform::Template& t = *gun->projectile.Get();
    return Shots().spawned(t) + Shots().waiting(t);
  }
  platform::WeaponLauncher* gun;
};

TEST_F(WeaponLauncherTest, FiresAtItsRateWhileHeldAndStopsOnRelease) {
  gun->FireDown();
  // The first shot leaves on the press itself, before any frame has run.
  EXPECT_EQ(Fired(), 1);
  Seconds(1.0);
  EXPECT_EQ(Fired(), 3);  // at 0, 0.5 and 1.0 s
  gun->FireUp();
  // The last shot left at 1.0 s and ends at 3.5 s, so at 4.0 s all three are back in the pool.
  Seconds(3.0);
  EXPECT_EQ(Fired(), 3) << "none fired after release";
  EXPECT_EQ(Shots().spawned(*gun->projectile.Get()), 0) << "spent after their 2.5 s";
  gun->FireDown();
  EXPECT_EQ(Fired(), 3) << "a spent shot is reused";
}

TEST_F(WeaponLauncherTest, AShotThatHitsSendsOnDestroyCarOnceAndReturnsToThePool) {
  auto* target = world->CreateObject("Traffic");
  target->transform().SetPosition({0, 0, 10});
  target->AddComponent<platform::BoxCollider>();
  auto* wreck = target->AddComponent<Wreckable>();
  Frames(1);
  gun->FireDown();
  // Released before a frame has run, so exactly one shot is out and a second hit cannot come from
  // a later one.
  gun->FireUp();
  Seconds(0.5);  // 10 m at 50 m/s takes 0.2 s
  EXPECT_EQ(wreck->hits, 1);
  // Only 0.5 s of the 2.5 s lifetime has passed, so the hit sent the shot back, not its age.
  EXPECT_EQ(Shots().spawned(*gun->projectile.Get()), 0);
  EXPECT_EQ(Shots().waiting(*gun->projectile.Get()), 1);
}

TEST_F(WeaponLauncherTest, ThePoolAndTheHitMessageComeFromTheLaunchersFields) {
  auto* rockets = world->CreateObject("Rockets")->AddComponent<platform::WeaponLauncher>();
  rockets->projectile.Assign("TestShot");
  rockets->pool = "Rockets";
  rockets->hitMessage = "Ping";
  auto* target = world->CreateObject("Target");
  target->transform().SetPosition({0, 0, 10});
  target->AddComponent<platform::BoxCollider>();
  auto* wreck = target->AddComponent<Wreckable>();
  auto* probe = target->AddComponent<stunt::test::TestProbe>();
  probe->label = "target";
  Frames(1);
  // Cleared after the first frame so that the comparison below sees only what the shot causes.
  stunt::test::Journal().clear();
  rockets->FireDown();
  rockets->FireUp();
  Seconds(0.5);
  EXPECT_EQ(wreck->hits, 0) << "not the default message";
  EXPECT_EQ(stunt::test::Journal(), (std::vector<std::string>{"target:Ping"}));
  auto& pools = world->System<platform::PoolRegistry>();
  EXPECT_EQ(pools.Get("Rockets").waiting(*rockets->projectile.Get()), 1);
  // The fixture's own launcher never fires here, so a copy in its pool would mean the pool field
  // was ignored.
  EXPECT_EQ(Shots().waiting(*rockets->projectile.Get()), 0);
}

}  // namespace
