// FakeClock: a clock that tests and the scenario runner set, advance and move between zones.
#pragma once

#include "platform/services/Clock.h"

namespace platform {

/// Stands still until told otherwise. Starts at 2024-01-01 12:00:00 UTC in a zone at +00:00;
/// the zone has one fixed offset (no daylight saving).
class FakeClock final : public Clock {
 public:
  FakeClock();

  DateTime UtcNow() const override { return now_; }
  TimeSpan UtcOffsetAt(DateTime) const override { return offset_; }

  /// Sets the current instant; a local or unspecified value is read as local time.
  void Set(DateTime value);
  void Advance(TimeSpan span) { now_ = now_ + span; }
  /// Moves the clock to another zone; the instant stays, the local reading moves.
  void SetZoneOffset(TimeSpan offset) { offset_ = offset; }

 private:
  DateTime now_;
  TimeSpan offset_;
};

}  // namespace platform
