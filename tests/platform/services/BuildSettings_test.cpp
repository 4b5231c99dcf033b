// Build settings: the shipped file holds every setting the game asks for, and a missing one
// reads as empty with a single warning.
#include "platform/services/BuildSettings.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace platform {
namespace {

TEST(BuildSettings, TheShippedFileHasEverySettingTheGameReads) {
  LogCapture log;
  const BuildSettings settings;
  for (const char* format : {"banner", "bigBanner", "interstitial", "rewarded", "appOpen",
                             "appOpenBackground", "appOpenTest", "native"}) {
    EXPECT_FALSE(settings.AdUnitId("admob", format).empty()) << format;
  }
  for (const char* format : {"banner", "interstitial", "rewarded", "appOpen"}) {
    EXPECT_FALSE(settings.AdUnitId("max", format).empty()) << format;
  }
  for (const char* format : {"banner", "interstitial", "rewarded"}) {
    EXPECT_FALSE(settings.AmazonSlotId(format).empty()) << format;
  }
  EXPECT_FALSE(settings.AppId("admob").empty());
  EXPECT_FALSE(settings.AmazonAppId().empty());
  EXPECT_FALSE(settings.SdkKey("max").empty());
  EXPECT_FALSE(settings.SdkKey("attribution").empty());
  EXPECT_FALSE(settings.TestDeviceIds().empty());
  for (const std::string& link : {settings.StoreLink(), settings.MoreGamesLink(),
                                  settings.PrivacyPolicyLink(), settings.TermsLink()}) {
    EXPECT_TRUE(Application::IsOpenableUrl(link)) << link;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST(BuildSettings, MissingOrMistypedMembersReadEmptyWithOneWarningEach) {
  LogCapture log;
  const BuildSettings settings = BuildSettings::FromText(
      R"({"max": {"sdkKey": 42, "adUnits": {"banner": "b-1"}}, "testDeviceIds": ["a", 1]})",
      "test settings");
  EXPECT_EQ(settings.AdUnitId("max", "banner"), "b-1");
  EXPECT_EQ(settings.AdUnitId("max", "rewarded"), "");
  EXPECT_EQ(settings.AdUnitId("max", "rewarded"), "");
  EXPECT_EQ(settings.SdkKey("max"), "");
  EXPECT_TRUE(settings.TestDeviceIds().empty());
  EXPECT_EQ(settings.Text("max.adUnits.banner.deeper"), "");
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_EQ(log.Count("\"max.adUnits.rewarded\" is missing in test settings"), 1);
  EXPECT_EQ(log.Count("\"max.sdkKey\" is not a text"), 1);
}

TEST(BuildSettings, AnUnreadableFileLeavesEverySettingEmpty) {
  LogCapture log;
  const BuildSettings missing("/nonexistent/build-settings.json");
  EXPECT_EQ(missing.StoreLink(), "");
  const BuildSettings malformed = BuildSettings::FromText("{\"links\": ", "broken");
  EXPECT_EQ(malformed.TermsLink(), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace platform
