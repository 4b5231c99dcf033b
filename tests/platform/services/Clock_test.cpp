// Local and UTC time, zone conversions and the binary date form of stored cooldown end times.
#include "platform/services/Clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "platform/services/FakeClock.h"
#include "platform/services/SystemClock.h"

namespace platform {
namespace {

DateTime Local(int y, int mo, int d, int h, int mi, int s) {
  return *DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}
DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
  return *DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

TEST(FakeClock, SetAdvanceAndMoveBetweenZones) {
  FakeClock clock;
  clock.SetZoneOffset(TimeSpan::FromParts(0, 5, 30, 0));
  clock.Set(Local(2024, 3, 15, 18, 30, 0));
  EXPECT_EQ(clock.UtcNow(), Utc(2024, 3, 15, 13, 0, 0));
  EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(clock.LocalNow(), Local(2024, 3, 15, 18, 30, 0));
  EXPECT_EQ(clock.LocalNow().Kind(), DateTimeKind::Local);
  clock.Advance(TimeSpan::FromSeconds(90));
  EXPECT_EQ(clock.LocalNow().ToText(), "03/15/2024 18:31:30");
  // Flying west: same instant, earlier wall clock.
  clock.SetZoneOffset(TimeSpan::FromHours(-8));
  EXPECT_EQ(clock.UtcNow(), Utc(2024, 3, 15, 13, 1, 30));
  EXPECT_EQ(clock.LocalNow().ToText(), "03/15/2024 05:01:30");
  EXPECT_EQ(clock.ZoneOffset(), TimeSpan::FromHours(-8));
}

TEST(Clock, BinaryFormOfALocalTimeHasTheDocumentedBits) {
  FakeClock clock;
  clock.SetZoneOffset(TimeSpan::FromParts(0, 5, 30, 0));
  // 18:30 at +05:30 is 13:00 UTC on 2024-03-15. That day is day 738959 after 0001-01-01
  // (2023 whole years = 2023 * 365 + 490 leap days = 738885, plus 31 + 29 + 14 days of 2024),
  // so the UTC ticks are 738959 * 864,000,000,000 + 13 * 36,000,000,000
  // = 638,461,044,000,000,000. Bit 63 set and read as a signed value subtracts 2^63
  // (9,223,372,036,854,775,808): -8,584,910,992,854,775,808.
  const DateTime end = Local(2024, 3, 15, 18, 30, 0);
  const int64_t binary = clock.ToBinary(end);
  EXPECT_EQ(clock.ToBinaryText(end), "-8584910992854775808");
  const uint64_t bits = static_cast<uint64_t>(binary);
  EXPECT_NE(bits & (uint64_t{1} << 63), 0u);
  EXPECT_EQ(bits & (uint64_t{1} << 62), 0u);
  EXPECT_EQ(static_cast<int64_t>(bits & Clock::kBinaryTicksMask), 638'461'044'000'000'000);

  const std::optional<DateTime> back = clock.FromBinaryText("-8584910992854775808");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Kind(), DateTimeKind::Local);
  EXPECT_EQ(*back, end);
}

TEST(Clock, StoredEndTimeIsTheSameInstantInAnotherZone) {
  FakeClock clock;
  clock.SetZoneOffset(TimeSpan::FromHours(2));
  clock.Set(Local(2024, 6, 1, 10, 0, 0));
  const std::string stored = clock.ToBinaryText(clock.LocalNow() + TimeSpan::FromMinutes(1));
  // The player travels three zones west before the cooldown ends.
  clock.SetZoneOffset(TimeSpan::FromHours(-1));
  const std::optional<DateTime> end = clock.FromBinaryText(stored);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->ToText(), "06/01/2024 07:01:00");
  EXPECT_EQ((*end - clock.LocalNow()).TotalSeconds(), 60.0);
}

TEST(Clock, OtherKindsAndTheStartOfTheCalendarRoundTrip) {
  FakeClock clock;
  clock.SetZoneOffset(TimeSpan::FromHours(14));
  const DateTime utc = Utc(2030, 12, 31, 23, 59, 59);
  EXPECT_EQ(static_cast<uint64_t>(clock.ToBinary(utc)),
            static_cast<uint64_t>(utc.Ticks()) | (uint64_t{1} << 62));
  EXPECT_EQ(clock.FromBinary(clock.ToBinary(utc))->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(*clock.FromBinary(clock.ToBinary(utc)), utc);
  const DateTime plain(12345, DateTimeKind::Unspecified);
  EXPECT_EQ(clock.ToBinary(plain), 12345);
  EXPECT_EQ(clock.FromBinary(12345)->Kind(), DateTimeKind::Unspecified);
  // Local midnight of the first day east of Greenwich lies before the first UTC tick; the
  // form wraps it below 2^62 and reading it back gives the same local time.
  const DateTime first(TimeSpan::TicksPerHour, DateTimeKind::Local);
  const std::optional<DateTime> back = clock.FromBinary(clock.ToBinary(first));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Ticks(), first.Ticks());
  EXPECT_LT(clock.ToBinary(first), 0);
  // And the last local day west of Greenwich ends after the last UTC tick.
  clock.SetZoneOffset(TimeSpan::FromHours(-10));
  const DateTime last(DateTime::MaxTicks, DateTimeKind::Local);
  const std::optional<DateTime> lastBack = clock.FromBinary(clock.ToBinary(last));
  ASSERT_TRUE(lastBack.has_value());
  EXPECT_EQ(lastBack->Ticks(), DateTime::MaxTicks);
}

TEST(Clock, BadBinaryTextsGiveNoValue) {
  FakeClock clock;
  const char* bad[] = {"",
                       "abc",
                       "-",
                       "+5",
                       " 5",
                       "5 ",
                       "1.5",
                       "12abc",
                       "99999999999999999999",  // past int64
                       "-1",                    // both kind bits set
                       "4611686018427387903"};  // UTC-less ticks past the calendar
  for (const char* text : bad) {
    EXPECT_FALSE(clock.FromBinaryText(text).has_value()) << '"' << text << '"';
  }
}

// SystemClock reads the real zone database; each case sets TZ for the process and restores it.
class SystemClockZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = getenv("TZ");
    if (tz != nullptr) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  static void Zone(const char* name) { setenv("TZ", name, 1); }

 private:
  std::optional<std::string> saved_;
};

TEST_F(SystemClockZone, OffsetsComeFromTheZoneDatabase) {
  SystemClock clock;
  Zone("Asia/Kolkata");
  EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 1, 15, 0, 0, 0)), TimeSpan::FromParts(0, 5, 30, 0));
  Zone("America/New_York");
  EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 1, 15, 12, 0, 0)), TimeSpan::FromHours(-5));
  EXPECT_EQ(clock.UtcOffsetAt(Utc(2024, 7, 15, 12, 0, 0)), TimeSpan::FromHours(-4));
  // Local to UTC takes the offset of the instant it lands on, on both sides of the change.
  EXPECT_EQ(clock.ToUniversal(Local(2024, 1, 15, 7, 0, 0)), Utc(2024, 1, 15, 12, 0, 0));
  EXPECT_EQ(clock.ToUniversal(Local(2024, 7, 15, 8, 0, 0)), Utc(2024, 7, 15, 12, 0, 0));
  EXPECT_EQ(clock.ToLocal(Utc(2024, 7, 15, 12, 0, 0)).ToText(), "07/15/2024 08:00:00");
  const DateTime summer = Local(2024, 7, 15, 8, 0, 0);
  EXPECT_EQ(*clock.FromBinary(clock.ToBinary(summer)), summer);
  Zone("UTC");
  EXPECT_EQ(clock.ZoneOffset(), TimeSpan());
}

TEST_F(SystemClockZone, NowIsTheSystemTime) {
  SystemClock clock;
  Zone("Asia/Kolkata");
  const DateTime before = DateTime::FromSystemTime(std::chrono::system_clock::now());
  const DateTime utc = clock.UtcNow();
  const DateTime local = clock.LocalNow();
  const DateTime after = DateTime::FromSystemTime(std::chrono::system_clock::now());
  EXPECT_LE(before, utc);
  EXPECT_LE(utc, after);
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  const TimeSpan ahead = local - utc;
  EXPECT_GE(ahead, TimeSpan::FromParts(0, 5, 30, 0));
  EXPECT_LE(ahead, TimeSpan::FromParts(0, 5, 30, 0) + (after - before));
}

}  // namespace
}  // namespace platform
