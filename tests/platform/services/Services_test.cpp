// The service sets: a test set is isolated and deterministic, and a second set on the same
// folder is the next launch of the game.
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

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
  stunt::test::TempDir temp;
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
  stunt::test::TempDir temp;
  auto services = Services::ForDesktop(temp.Path() / "data");
  EXPECT_EQ(services->fakeClock, nullptr);
  EXPECT_EQ(services->dataFolder.Root(), temp.Path() / "data");
  EXPECT_EQ(services->clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_GT(services->clock.UtcNow().Year(), 2000);
  EXPECT_FALSE(services->buildSettings.StoreLink().empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The two stored time forms the rewards screens depend on, end to end through the services.
TEST(Services, CooldownEndTimeRoundTripsThroughThePreferenceStore) {
  auto services = Services::ForTests();
  FakeClock& clock = *services->fakeClock;
  clock.SetZoneOffset(TimeSpan::FromHours(3));
  clock.Set(*DateTime::FromParts(2024, 8, 1, 23, 59, 30, 0, DateTimeKind::Local));
  const std::string stored = clock.ToBinaryText(clock.LocalNow() + TimeSpan::FromMinutes(1));
  services->preferences.SetString("TIMED_UNLOCK_2", stored);
  ASSERT_EQ(stored.front(), '-');

  auto remaining = [&] {
    const auto end = clock.FromBinaryText(services->preferences.GetString("TIMED_UNLOCK_2"));
    EXPECT_TRUE(end.has_value());
    return *end - clock.LocalNow();
  };
  auto over = [](TimeSpan span) { return span.Minutes() < 0 || span.Seconds() < 0; };
  EXPECT_EQ(remaining().TotalSeconds(), 60.0);
  clock.Advance(TimeSpan::FromMilliseconds(60'400));
  EXPECT_FALSE(over(remaining()));  // 0.4 s past the end: not a whole second yet
  clock.Advance(TimeSpan::FromMilliseconds(600));
  EXPECT_TRUE(over(remaining()));  // exactly one second past
}

TEST(Services, LastClaimTextRoundTripsAndCountsWholeDays) {
  auto services = Services::ForTests();
  FakeClock& clock = *services->fakeClock;
  clock.SetZoneOffset(TimeSpan::FromParts(0, -3, -30, 0));
  // A fresh record has never claimed: the earliest date makes a reward available at once.
  const std::optional<DateTime> never = DateTime::ParseText(DateTime().ToText());
  ASSERT_TRUE(never.has_value());
  EXPECT_GE((clock.LocalNow() - *never).Days(), 1);

  clock.Set(*DateTime::FromParts(2024, 2, 28, 20, 0, 0, 0, DateTimeKind::Local));
  const std::string claimed = clock.LocalNow().ToText();
  EXPECT_EQ(claimed, "02/28/2024 20:00:00");
  clock.Advance(TimeSpan::FromHours(24) - TimeSpan::FromSeconds(1));
  EXPECT_EQ((clock.LocalNow() - *DateTime::ParseText(claimed)).Days(), 0);
  clock.Advance(TimeSpan::FromSeconds(1));
  EXPECT_EQ(clock.LocalNow().ToText(), "02/29/2024 20:00:00");
  EXPECT_EQ((clock.LocalNow() - *DateTime::ParseText(claimed)).Days(), 1);
}

}  // namespace
}  // namespace platform
