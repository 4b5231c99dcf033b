// Process statics: every registered reset runs, in order, on ResetAll.
#include <gtest/gtest.h>

#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

struct FakeManager {
  static inline int coins = 0;
  static inline platform::Ref<TestProbe> instance;
  // The initialiser registers the reset during static initialisation, so no test has to call it.
  // The lambda must restore each static above, or its value leaks into the next simulated process.
  static inline bool registered = platform::ProcessStatics::Register("FakeManager", [] {
    coins = 0;
    instance = nullptr;
  });
};

class ProcessStaticsTest : public WorldTest {};

TEST_F(ProcessStaticsTest, ResetAllSimulatesAFreshProcess) {
  ASSERT_TRUE(FakeManager::registered);
  FakeManager::coins = 500;
  // No frame runs and nothing is destroyed, so the Ref can become null only through the reset.
  FakeManager::instance = world->CreateObject("M")->AddComponent<TestProbe>();
  ASSERT_TRUE(FakeManager::instance);
  platform::ProcessStatics::ResetAll();
  EXPECT_EQ(FakeManager::coins, 0);
  EXPECT_FALSE(FakeManager::instance);
}

TEST_F(ProcessStaticsTest, StaticRefsReadNullOnceTheirSceneIsUnloaded) {
  world->LoadScene("First");
  Frames(1);
  FakeManager::instance = world->FindFirst<TestProbe>();
  ASSERT_TRUE(FakeManager::instance);
  world->LoadScene("Second");
  Frames(1);
  // Loading Second destroys the probe of First, and the Ref notices without any reset.
  EXPECT_FALSE(FakeManager::instance);
}

}  // namespace
}  // namespace stunt::test
