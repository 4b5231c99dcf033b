// SystemClock: std::chrono for the instant, localtime_r for the offset.
#include "platform/services/SystemClock.h"

#include <ctime>

namespace platform {

DateTime SystemClock::UtcNow() const {
  return DateTime::FromSystemTime(std::chrono::system_clock::now());
}

TimeSpan SystemClock::UtcOffsetAt(DateTime utc) const {
  // Floor to whole seconds so instants before 1970 land in the right second.
  const int64_t sinceEpoch = utc.Ticks() - DateTime::UnixEpochTicks;
  int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
  if (sinceEpoch % TimeSpan::TicksPerSecond < 0) --seconds;
  const std::time_t time = static_cast<std::time_t>(seconds);
  // localtime_r need not look at TZ again; tzset makes a zone change visible.
  tzset();
  std::tm fields{};
  if (localtime_r(&time, &fields) == nullptr) return TimeSpan();
  return TimeSpan::FromParts(0, 0, 0, fields.tm_gmtoff);
}

}  // namespace platform
