// Duration components: truncated toward zero with the span's sign, as the cooldown test reads
// them to decide that the end time has passed.
#include "platform/services/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace platform {
namespace {

struct ComponentCase {
  const char* what;
  TimeSpan span;
  int days, hours, minutes, seconds;
  double totalSeconds;
};

TEST(TimeSpan, ComponentsTruncateTowardZeroWithTheSign) {
  const ComponentCase cases[] = {
      // Less than a second late: no component is negative yet, so the cooldown runs on.
      {"-0.4 s", TimeSpan::FromMilliseconds(-400), 0, 0, 0, 0, -0.4},
      {"-1.2 s", TimeSpan::FromMilliseconds(-1200), 0, 0, 0, -1, -1.2},
      {"-61 s", TimeSpan::FromSeconds(-61), 0, 0, -1, -1, -61.0},
      // A whole hour and 0.3 s late: minutes and seconds both read 0, only hours is negative.
      {"-1 h 0 min 0.3 s", -(TimeSpan::FromHours(1) + TimeSpan::FromMilliseconds(300)), 0, -1, 0, 0,
       -3600.3},
      {"+61 s", TimeSpan::FromSeconds(61), 0, 0, 1, 1, 61.0},
      {"-1 d 2 h 3 min 4 s", TimeSpan::FromParts(-1, -2, -3, -4), -1, -2, -3, -4, -93784.0},
      {"+1 d 2 h 3 min 4.9 s", TimeSpan::FromParts(1, 2, 3, 4, 900), 1, 2, 3, 4, 93784.9},
  };
  for (const ComponentCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_DOUBLE_EQ(c.span.TotalSeconds(), c.totalSeconds);
  }
}

TEST(TimeSpan, TotalsAndFractionalConstruction) {
  const TimeSpan span = TimeSpan::FromMinutes(1.5);
  EXPECT_EQ(span.Ticks(), 90 * TimeSpan::TicksPerSecond);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1.5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
  EXPECT_EQ(TimeSpan::FromHours(36).Days(), 1);
  EXPECT_EQ(TimeSpan::FromHours(36).Hours(), 12);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-1234).Milliseconds(), -234);
}

TEST(TimeSpan, ArithmeticSaturatesInsteadOfWrapping) {
  const TimeSpan huge = TimeSpan::FromDays(1e300);
  EXPECT_EQ(huge.Ticks(), INT64_MAX);
  EXPECT_EQ((huge + TimeSpan::FromDays(1)).Ticks(), INT64_MAX);
  EXPECT_EQ((-huge - TimeSpan::FromDays(2)).Ticks(), INT64_MIN);
  EXPECT_EQ((-TimeSpan(INT64_MIN)).Ticks(), INT64_MAX);
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
}

}  // namespace
}  // namespace platform
