// Clock: the wall clock the game reads (local and UTC now, the zone offset) and the
// conversions built on it, including the 64-bit binary date form the cooldown timers store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/DateTime.h"
#include "platform/services/TimeSpan.h"

namespace platform {

/// The wall clock. Implementations give the UTC time and the local zone's offset; everything
/// else is derived here, so the system clock and the test clock convert alike.
class Clock {
 public:
  virtual ~Clock() = default;

  /// The current instant, UTC kind.
  virtual DateTime UtcNow() const = 0;
  /// Offset of local time from UTC at the UTC instant `utc` (+05:30 is 5.5 hours).
  virtual TimeSpan UtcOffsetAt(DateTime utc) const = 0;

  /// The current local time, local kind.
  DateTime LocalNow() const { return ToLocal(UtcNow()); }
  /// The offset in force now.
  TimeSpan ZoneOffset() const { return UtcOffsetAt(UtcNow()); }

  /// UTC (or unspecified, read as UTC) to local; a local value is returned unchanged.
  DateTime ToLocal(DateTime value) const;
  /// Local (or unspecified, read as local) to UTC; a UTC value is returned unchanged. A wall
  /// time that a zone change skips or repeats takes the offset in force after the change.
  DateTime ToUniversal(DateTime value) const;

  // The binary form: bits 0-61 hold ticks, bit 62 marks UTC and bit 63 marks local. A local
  // value is stored as its UTC ticks, so it survives a change of zone as the same instant and
  // its decimal text is negative. UTC ticks before the year 1 (a local time near the start of
  // the calendar east of Greenwich) wrap below 2^62, as the form allows.
  static constexpr int64_t kBinaryTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
  static constexpr uint64_t kBinaryUtcBit = uint64_t{1} << 62;
  static constexpr uint64_t kBinaryLocalBit = uint64_t{1} << 63;

  int64_t ToBinary(DateTime value) const;
  /// A local-kind form comes back as local time in the current zone. No value for ticks
  /// outside the calendar or both kind bits set.
  std::optional<DateTime> FromBinary(int64_t binary) const;
  /// The binary form as signed decimal text, as the cooldown end times are stored.
  std::string ToBinaryText(DateTime value) const;
  /// Strict decimal reading (optional '-', digits only, in range) then FromBinary; no value
  /// for any other text, and the caller logs it.
  std::optional<DateTime> FromBinaryText(std::string_view text) const;
};

}  // namespace platform
