// TimeSpan: conversions from fractional units.
#include "platform/services/TimeSpan.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

// Turns fractional amounts of a unit into whole ticks. Each public factory passes its unit's tick
// count to this shared helper, which rounds, halves going away from zero, and deals with NaN and
// out-of-range results before the cast. For example, 1.5 seconds becomes 15,000,000 ticks.
TimeSpan FromUnits(double amount, int64_t ticksPerUnit) {
  const double ticks = std::round(amount * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable; anything at or past it (or NaN) saturates.
  constexpr double limit = 9223372036854775808.0;
  // NaN would fail both comparisons below and reach the integer cast, which is undefined for it,
  // so it becomes zero.
  if (std::isnan(ticks)) return TimeSpan(0);
  if (ticks >= limit) return TimeSpan(std::numeric_limits<int64_t>::max());
  if (ticks <= -limit) return TimeSpan(std::numeric_limits<int64_t>::min());
  return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
  return FromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
  return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromUnits(milliseconds, TicksPerMillisecond);
}

}  // namespace platform
