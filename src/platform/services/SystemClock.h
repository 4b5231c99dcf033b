// SystemClock: the real wall clock and the system's time-zone database.
#pragma once

#include "platform/services/Clock.h"

namespace platform {

/// Reads the system clock; the zone comes from TZ or /etc/localtime through localtime_r, and
/// a change of TZ in the process is picked up at the next reading.
class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override;
  TimeSpan UtcOffsetAt(DateTime utc) const override;
};

}  // namespace platform
