// Calendar values and the date text the daily rewards keep in the save file.
#include "platform/services/DateTime.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A default value and the parsed text both come out as tick 0, so "never" survives a trip through
// the save file without a special marker.
TEST(DateTime, EarliestValueIsTheCalendarStartAndMeansNever) {
  const DateTime never;
  EXPECT_EQ(never.Ticks(), 0);
  EXPECT_EQ(never.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(never.ToText(), "01/01/0001 00:00:00");
  const std::optional<DateTime> parsed = DateTime::ParseText("01/01/0001 00:00:00");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Ticks(), 0);
}

TEST(DateTime, FieldsAndTicksAgree) {
  const DateTime last = DateTime::MaxValue();
  EXPECT_EQ(last.Ticks(), DateTime::MaxTicks);
  // The text stops at whole seconds, so the fraction held by the last tick does not show.
  EXPECT_EQ(last.ToText(), "12/31/9999 23:59:59");
  // FromParts returns an optional. It is dereferenced unchecked here because these parts are known
  // to be valid.
  const DateTime epoch = *DateTime::FromParts(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(epoch.Ticks(), DateTime::UnixEpochTicks);
  const DateTime leap = *DateTime::FromParts(2024, 2, 29, 20, 5, 9, 250);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.Hour(), 20);
  EXPECT_EQ(leap.Minute(), 5);
  EXPECT_EQ(leap.Second(), 9);
  EXPECT_EQ(leap.Millisecond(), 250);
  // One day after 29 February 2024 is 1 March, and the time of day is carried over, except that
  // the 250 ms do not appear in the text.
  EXPECT_EQ((leap + TimeSpan::FromDays(1)).ToText(), "03/01/2024 20:05:09");
  EXPECT_EQ(leap.Date().ToText(), "02/29/2024 00:00:00");
}

TEST(DateTime, ImpossibleFieldsGiveNoValue) {
  // An impossible day gives an empty optional. It does not roll over to 1 March.
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
  EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
  EXPECT_FALSE(DateTime::FromParts(2024, 4, 31));
  // Hours end at 23, so midnight must be given as hour 0 of the next day.
  EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 24));
  EXPECT_TRUE(DateTime::FromParts(1900, 12, 31, 23, 59, 59, 999));
}

TEST(DateTime, ArithmeticClampsAtTheCalendarEnds) {
  // Without the clamp this would be a negative tick count, which stands for no calendar date.
  EXPECT_EQ((DateTime() - TimeSpan::FromDays(1)).Ticks(), 0);
  EXPECT_EQ((DateTime::MaxValue() + TimeSpan::FromDays(1)).Ticks(), DateTime::MaxTicks);
  // Differences are plain tick differences, whatever the kinds.
  const DateTime local(1000, DateTimeKind::Local);
  const DateTime unspecified(400, DateTimeKind::Unspecified);
  // 1000 - 400 = 600: no time zone shift is applied, although one side is Local and the other
  // Unspecified.
  EXPECT_EQ((local - unspecified).Ticks(), 600);
}

TEST(DateTime, TextRoundTripsToTheSecond) {
  // The 999 ms make rounding visible: ToText must cut them off and give :59, not carry into
  // 20:01:00.
  const DateTime claim = *DateTime::FromParts(2024, 7, 4, 20, 0, 59, 999, DateTimeKind::Local);
  const std::string text = claim.ToText();
  EXPECT_EQ(text, "07/04/2024 20:00:59");
  const std::optional<DateTime> back = DateTime::ParseText(text);
  ASSERT_TRUE(back.has_value());
  // The text does not record the kind, so parsing gives Unspecified unless the caller passes one,
  // as the last check does.
  EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified);
  // The round trip loses exactly the 999 ms and nothing else.
  EXPECT_EQ(back->Ticks(), claim.Ticks() - 999 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(back->ToText(), text);
  EXPECT_EQ(DateTime::ParseText(text, DateTimeKind::Local)->Kind(), DateTimeKind::Local);
}

// The parser takes one fixed layout over the whole string, with two-digit fields and a four-digit
// year, and then checks that the date and time exist.
TEST(DateTime, StrictParsingRejectsEveryOtherForm) {
  const char* bad[] = {
      "",
      "7/04/2024 20:00:59",      // missing leading zero
      "07/04/24 20:00:59",       // two-digit year
      "07/04/2024 8:00:59",      // one-digit hour
      "07/04/2024 08:00:59 PM",  // 12-hour form
      "07-04-2024 20:00:59",     // other separators
      "2024-07-04 20:00:59",     // ISO order
      "07/04/2024T20:00:59",
      " 07/04/2024 20:00:59",  // spaces around
      "07/04/2024 20:00:59 ",
      "07/04/2024 20:00",       // no seconds
      "07/04/2024 20:00:59.5",  // fraction
      "13/01/2024 00:00:00",    // month 13
      "00/01/2024 00:00:00",
      "02/30/2024 00:00:00",  // no such day
      "02/29/2023 00:00:00",  // not a leap year
      "01/01/0000 00:00:00",  // year 0
      "01/01/2024 24:00:00",
      "01/01/2024 23:60:00",
      "01/01/2024 23:59:60",
      "+1/01/2024 00:00:00",
      "0x/01/2024 00:00:00",
  };
  for (const char* text : bad) {
    // The quotes make leading and trailing spaces visible in a failure message.
    EXPECT_FALSE(DateTime::ParseText(text).has_value()) << '"' << text << '"';
  }
  // These accepted texts guard against a parser that passes the table above by refusing
  // everything.
  EXPECT_TRUE(DateTime::ParseText("02/29/2024 23:59:59").has_value());
  EXPECT_TRUE(DateTime::ParseText("12/31/9999 23:59:59").has_value());
}

}  // namespace
}  // namespace platform
