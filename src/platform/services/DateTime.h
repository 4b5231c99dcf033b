// DateTime: a calendar instant in 100-nanosecond ticks since 0001-01-01 00:00:00 with a kind
// (local, UTC or unspecified), and the invariant date text the daily rewards store.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/TimeSpan.h"

namespace platform {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  /// 9999-12-31 23:59:59.9999999, the last representable tick.
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
  /// Ticks of 1970-01-01 00:00:00.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  /// The earliest value, 0001-01-01 00:00:00, unspecified kind; it stands for "never".
  constexpr DateTime() = default;
  /// Ticks outside [0, MaxTicks] are clamped to the nearest end.
  constexpr DateTime(int64_t ticks, DateTimeKind kind)
      : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), kind_(kind) {}

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }
  /// No value for a field out of range (month 13, 30 February, hour 24, year 0 ...).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);
  /// A system-clock instant as a UTC value.
  static DateTime FromSystemTime(std::chrono::system_clock::time_point time);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  /// The same ticks under another kind; no conversion.
  constexpr DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const {
    return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000);
  }
  /// Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  // Adding keeps the kind and clamps at the ends of the calendar. The difference of two values
  // is the difference of their ticks whatever their kinds, so parsed (unspecified) texts and
  // local clock readings subtract as wall-clock times.
  DateTime operator+(TimeSpan span) const {
    return DateTime((TimeSpan(ticks_) + span).Ticks(), kind_);
  }
  DateTime operator-(TimeSpan span) const {
    return DateTime((TimeSpan(ticks_) - span).Ticks(), kind_);
  }
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

  /// Ordered and compared by ticks only, as wall-clock readings.
  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  /// The invariant general date-and-time text "MM/dd/yyyy HH:mm:ss" (24-hour clock, seconds,
  /// no fraction): the earliest value is "01/01/0001 00:00:00".
  std::string ToText() const;
  /// Strict reading of exactly that form; anything else (other separators, missing zeros,
  /// AM/PM, spaces, impossible dates) gives no value, and the caller logs it.
  static std::optional<DateTime> ParseText(std::string_view text,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace platform
