// Analytics events reach the JSON-lines file and the in-memory list alike.
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include "platform/services/DataFolder.h"
#include "platform/services/FakeClock.h"
#include "platform/services/Json.h"
#include "support/TempDir.h"

namespace platform {
namespace {

TEST(Analytics, EventsAreAppendedAsJsonLinesAndKeptInMemory) {
  stunt::test::TempDir temp;
  DataFolder folder(temp.Path());
  FakeClock clock;
  clock.Set(*DateTime::FromParts(2024, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc));
  {
    Analytics analytics(folder, clock);
    analytics.LogEvent("Level_Start", "Level", 3);
    clock.Advance(TimeSpan::FromSeconds(61));
    analytics.LogEvent("Level_End", "Time", 0.1f);
    analytics.LogEvent("Menu", "Screen", "Main \"Menu\"\n");
    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Events()[0].name, "Level_Start");
    EXPECT_EQ(std::get<int>(analytics.Events()[0].value), 3);
    EXPECT_EQ(std::get<float>(analytics.Events()[1].value), 0.1f);
    EXPECT_EQ(std::get<std::string>(analytics.Events()[2].value), "Main \"Menu\"\n");
    analytics.Clear();
    EXPECT_TRUE(analytics.Events().empty());
  }
  Analytics nextRun(folder, clock);
  nextRun.LogEvent("App", "Open", 1);
  EXPECT_EQ(*folder.Read("analytics.jsonl"),
            "{\"time\":\"2024-05-06T07:08:09Z\",\"name\":\"Level_Start\",\"parameter\":\"Level\","
            "\"value\":3}\n"
            "{\"time\":\"2024-05-06T07:09:10Z\",\"name\":\"Level_End\",\"parameter\":\"Time\","
            "\"value\":0.1}\n"
            "{\"time\":\"2024-05-06T07:09:10Z\",\"name\":\"Menu\",\"parameter\":\"Screen\","
            "\"value\":\"Main \\\"Menu\\\"\\n\"}\n"
            "{\"time\":\"2024-05-06T07:09:10Z\",\"name\":\"App\",\"parameter\":\"Open\","
            "\"value\":1}\n");
}

}  // namespace
}  // namespace platform
