// The physics warm-up between frames: it runs once after each scene load, and a world warmed
// up plays exactly as one that never is.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/internal/PhysicsWarmup.h"
#include "platform/physics/internal/PhysicsWorld.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

class PhysicsWarmupTest : public WorldTest {
 protected:
  PhysicsWarmupTest() : WorldTest(FixtureDir("physics")) {
    plain->SetServices(plainServices.get());
  }
  std::unique_ptr<platform::Services> plainServices = platform::Services::ForTests();
  std::unique_ptr<platform::World> plain = MakeWorld(FixtureDir("physics"));
};

TEST_F(PhysicsWarmupTest, RunsOncePerLoadAndLeavesThePlayAsItWas) {
  ASSERT_TRUE(world->LoadScene("Drop"));
  ASSERT_TRUE(plain->LoadScene("Drop"));
  auto& physics = world->System<platform::PhysicsSystem>();
  constexpr int kReloadFrame = 40;
  for (int frame = 0; frame < 150; ++frame) {
    if (frame == kReloadFrame) {
      world->ReloadActiveScene();
      plain->ReloadActiveScene();
    }
    world->Tick(kFrame);
    plain->Tick(kFrame);
    // The frame that brought the scene in, and only that one, is followed by a warm-up.
    const bool loaded = frame == 0 || frame == kReloadFrame;
    EXPECT_EQ(physics.WarmUpAfterSceneLoad(), loaded) << "frame " << frame;
    // A warm-up between any two frames leaves nothing behind that the step reads.
    platform::physics_internal::WarmUpWorldData(physics.engine().bullet());
    platform::physics_internal::WarmUpPhysicsCode();
    const platform::GameObject* crate = world->Find("Crate");
    const platform::GameObject* plainCrate = plain->Find("Crate");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(plainCrate, nullptr);
    const platform::Vector3 at = crate->transform().position();
    const platform::Vector3 plainAt = plainCrate->transform().position();
    const platform::Quaternion turn = crate->transform().rotation();
    const platform::Quaternion plainTurn = plainCrate->transform().rotation();
    ASSERT_TRUE(at == plainAt && turn == plainTurn) << "frame " << frame;
  }
  // The crate fell and came to rest on what is under it: there was play to compare.
  EXPECT_LT(world->Find("Crate")->transform().position().y, 1.0f);
  EXPECT_GT(physics.touchingPairs(), 0);
}

}  // namespace
}  // namespace stunt::test
