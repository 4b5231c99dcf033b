// DateTime: calendar fields through <chrono>'s civil calendar, and the fixed date text.
#include "platform/services/DateTime.h"

#include <array>
#include <cstdio>

namespace platform {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Whole days are counted from 0001-01-01 and then rebased to 1970, where sys_days starts:
// UnixEpochTicks gives day 719162 - 719162 = 0, hence 1970-01-01. The DateTime constructor keeps
// ticks at zero or above, so the truncating division always rounds down to midnight.
year_month_day Civil(int64_t ticks) {
  const int64_t dayNumber = ticks / TimeSpan::TicksPerDay - kDaysToUnixEpoch;
  return year_month_day(sys_days(days(dayNumber)));
}

// Reads exactly `width` decimal digits; no sign, no spaces.
bool ReadDigits(std::string_view text, size_t at, size_t width, int& out) {
  // There is no bounds check here; the caller must make sure that at + width stays within the
  // text. On failure `out` keeps its old value.
  int value = 0;
  for (size_t i = at; i < at + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, DateTimeKind kind) {
  // Ranges are checked before the chrono types are built, since those hold month and day in narrow
  // fields where a large or negative int would not survive.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
  if (millisecond < 0 || millisecond > 999) return {};
  const year_month_day date{std::chrono::year(year),
                            std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // Catches days the month does not have, such as 30 February, or 29 February outside a leap year.
  if (!date.ok()) return {};
  const int64_t dayNumber = sys_days(date).time_since_epoch().count() + kDaysToUnixEpoch;
  const int64_t ticks = dayNumber * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                        minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                        millisecond * TimeSpan::TicksPerMillisecond;
  return DateTime(ticks, kind);
}

DateTime DateTime::FromSystemTime(std::chrono::system_clock::time_point time) {
  // system_clock counts from 1970 in a period of at most 100 ns on the platforms we build for.
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
          time.time_since_epoch());
  // A time before 1970 has a negative count and lands below the epoch; one before year 1 is
  // clamped by the constructor.
  return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

int DateTime::Year() const {
  return static_cast<int>(Civil(ticks_).year());
}
// chrono's month converts explicitly to unsigned only, hence the two casts.
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day()));
}

// The fraction of a second and the kind are not written, so a value read back with ParseText is
// cut to the whole second and takes the kind passed there.
std::string DateTime::ToText() const {
  const year_month_day date = Civil(ticks_);
  std::array<char, 32> buffer{};
  const int length =
      std::snprintf(buffer.data(), buffer.size(), "%02u/%02u/%04d %02d:%02d:%02d",
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                    static_cast<int>(date.year()), Hour(), Minute(), Second());
  return std::string(buffer.data(), static_cast<size_t>(length));
}

std::optional<DateTime> DateTime::ParseText(std::string_view text, DateTimeKind kind) {
  // MM/dd/yyyy HH:mm:ss
  // 0123456789012345678
  if (text.size() != 19) return {};
  // The length test above makes these fixed indexes and the digit reads below stay inside the
  // text.
  if (text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return {};
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) ||
      !ReadDigits(text, 6, 4, year) || !ReadDigits(text, 11, 2, hour) ||
      !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
    return {};
  // Digits alone do not make a date: "02/30/2024 00:00:00" gets this far and is turned down by
  // FromParts.
  return FromParts(year, month, day, hour, minute, second, 0, kind);
}

}  // namespace platform
