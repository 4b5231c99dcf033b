// The effects pool: reuse of hidden copies, pre-warming, and particle effects that go back by
// themselves when their particles end.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/PoolRegistry.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

// Spawns particle effects from a named pool and checks when copies go out, come back and are used
// again, then checks emission on a particle system with no pool. A copy is either spawned or
// waiting, and the pool counts both by template, so the tests pass the same template to each call.
// A copy returns when the particles of its whole hierarchy have ended or when it is despawned, and
// the next spawn takes a waiting copy before building one.
class PoolTest : public WorldTest {
 protected:
  PoolTest() : WorldTest(FixtureDir("ui")) {}
  Pool& effects() { return world->System<PoolRegistry>().Get("Effects"); }
  const Template& burst() { return *Assets<Template>::Find("Burst"); }
};

TEST_F(PoolTest, APooledEffectReturnsWhenItsParticlesEndAndIsReusedByTheNextSpawn) {
  GameObject* first = effects().Spawn(burst(), {1, 2, 3}, math::Identity());
  ASSERT_NE(first, nullptr);
  auto* root = first->GetComponent<ParticleSystem>();
  auto* sparks = first->transform().GetChild(0)->gameObject().GetComponent<ParticleSystem>();
  // Checked before any frame has run: spawning alone starts the effect and emits its burst.
  EXPECT_EQ(root->particleCount(), 5) << "the burst";
  EXPECT_TRUE(root->IsAlive());
  Frames(30);  // 0.5 s: the root's burst has died, the sparks (1 s lifetime) fly on
  EXPECT_EQ(root->particleCount(), 0);
  EXPECT_GT(sparks->particleCount(), 0);
  EXPECT_TRUE(first->activeSelf());
  // The root has no particles left here, but those of its child keep the whole copy out.
  EXPECT_TRUE(effects().IsSpawned(*first));
  Seconds(0.8);  // the last spark, emitted before 0.25 s, is gone by 1.25 s
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(effects().IsSpawned(*first));
  EXPECT_EQ(effects().waiting(burst()), 1);
  // Held by reference and read again after the second spawn, so the later counts depend on this
  // being the live list and not a snapshot.
  const auto& drawn = ParticleSystem::Enabled();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), root), 0) << "a hidden effect is not drawn";

  GameObject* second = effects().Spawn(burst(), {4, 5, 6}, math::Identity());
  EXPECT_EQ(second, first) << "the hidden copy is reused";
  EXPECT_TRUE(second->activeInHierarchy());
  EXPECT_EQ(second->transform().position(), Vector3(4, 5, 6));
  EXPECT_EQ(root->particleCount(), 5) << "and plays from the start";
  // Exactly one entry: reuse must put the system back in the list without listing it twice.
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), root), 1);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), sparks), 1);
  GameObject* third = effects().Spawn(burst(), {0, 0, 0}, math::Identity());
  EXPECT_NE(third, first) << "the only copy is out, so a new one is built";
  EXPECT_EQ(effects().spawned(burst()), 2);
}

TEST_F(PoolTest, PrewarmedCopiesWaitHiddenAndDespawnTakesCopiesBack) {
  effects().Prewarm(burst(), 3);
  EXPECT_EQ(effects().waiting(burst()), 3);
  GameObject* a = effects().Spawn(burst(), {0, 0, 0}, math::Identity());
  EXPECT_EQ(effects().waiting(burst()), 2);
  effects().Despawn(*a, 0.5f);
  // The delay of 0.5 s is 30 frames, so the copy is still out after 29 and back after one more.
  Frames(29);
  EXPECT_TRUE(effects().IsSpawned(*a));
  Frames(1);
  EXPECT_FALSE(effects().IsSpawned(*a));
  GameObject* stranger = world->CreateObject("Stranger");
  // An object from outside the pool is left active and only logged. Hiding it would let the pool
  // hand out something it never built.
  effects().Despawn(*stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(log.Contains("Pool Effects did not spawn /Stranger"));
}

TEST_F(PoolTest, ParticlesEmitAtTheirRateAndStopEmittingOnStop) {
  GameObject* go = world->CreateObject("Smoke");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->emissionRate = 30;
  // Longer than the two seconds the test runs, so no particle dies of age and the count shows
  // emission alone: 30 per second for 1 s gives 30, give or take one at the edge of a frame.
  ps->startLifetime = 10;
  ps->Play();
  Seconds(1);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  // Stopping ends emission but leaves the particles already out, so the system stays alive until
  // they die or are cleared.
  EXPECT_TRUE(ps->IsAlive());
  Seconds(1);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
}  // namespace stunt::test
