// TimeSpan: a signed duration in 100-nanosecond ticks, split into day, hour, minute and second
// components the way the cooldown timers and countdown texts read them.
#pragma once

#include <compare>
#include <cstdint>

namespace platform {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  /// Whole components, all with the same sign for a negative span (e.g. 0, -1, 0, -0, -300).
  static constexpr TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
                                      int64_t milliseconds = 0) {
    return TimeSpan(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                    seconds * TicksPerSecond + milliseconds * TicksPerMillisecond);
  }
  /// Fractional amounts are rounded to the nearest tick; amounts beyond the range saturate.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  constexpr int64_t Ticks() const { return ticks_; }

  // Components are truncated toward zero and carry the span's sign: -61 s is -1 min -1 s, and
  // -0.4 s has a seconds component of 0. Cooldowns test these, not the totals.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000);
  }

  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }

  // Arithmetic saturates at the ends of the range instead of wrapping, so a far-off date in
  // a tampered preference never turns into undefined behaviour.
  constexpr TimeSpan operator-() const {
    return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_);
  }
  constexpr TimeSpan operator+(TimeSpan other) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum))
      sum = other.ticks_ > 0 ? INT64_MAX : INT64_MIN;
    return TimeSpan(sum);
  }
  constexpr TimeSpan operator-(TimeSpan other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference))
      difference = other.ticks_ < 0 ? INT64_MAX : INT64_MIN;
    return TimeSpan(difference);
  }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace platform
