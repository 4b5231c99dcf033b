// The service sets: a test set is isolated and deterministic, and a second set on the same
// folder is the next launch of the game.
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace platform {
namespace {

TEST(Services, ATestSetHasAFakeClockASeededSourceAndItsOwnFolder) {
  std::filesystem::path root;
  {
    auto services = Services::ForTests(42);
    root = services->dataFolder.Root();
    ASSERT_NE(services->fakeClock, nullptr);
    EXPECT_EQ(&services->clock, services->fakeClock);
    services->fakeClock->Advance(TimeSpan::FromMinutes(1));
    EXPECT_EQ(services->clock.LocalNow().ToText(), "01/01/2024 12:01:00");
    Random same(42);
    EXPECT_EQ(services->random.Range(0, 1000000), same.Range(0, 1000000));
    services->preferences.SetInt("Popupshow", 1);
    services->analytics.LogEvent("Level_Start", "Level", 1);
    EXPECT_TRUE(services->dataFolder.Exists("analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(root));

    auto other = Services::ForTests(42);
    EXPECT_NE(other->dataFolder.Root(), root);
    EXPECT_FALSE(other->preferences.HasKey("Popupshow"));
  }
  EXPECT_FALSE(std::filesystem::exists(root));  // removed with the set
}

TEST(Services, ASecondSetOnTheSameFolderIsTheNextLaunch) {
  platform::testing::TempDir temp;
  {
    auto first = Services::ForTests(temp.Path());
    first->preferences.SetString("TIMED_UNLOCK_3", "-1");
    ASSERT_TRUE(first->dataFolder.Write("SavedGame.json", "{}"));
  }
  auto second = Services::ForTests(temp.Path());
  EXPECT_EQ(second->preferences.GetString("TIMED_UNLOCK_3"), "-1");
  EXPECT_EQ(second->dataFolder.Read("SavedGame.json"), "{}");
  second.reset();
  EXPECT_TRUE(std::filesystem::exists(temp.Path()));  // a given folder is left alone
}

TEST(Services, TheDesktopSetUsesTheSystemClockAndTheGivenFolder) {
  platform::testing::TempDir temp;
  auto services = Services::ForDesktop(temp.Path() / "data");
  EXPECT_EQ(services->fakeClock, nullptr);
  EXPECT_EQ(services->dataFolder.Root(), temp.Path() / "data");
  EXPECT_EQ(services->clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_GT(services->clock.UtcNow().Year(), 2000);
  EXPECT_FALSE(services->buildSettings.StoreLink().empty());
}

}  // namespace
}  // namespace platform
