// Clock: zone conversions and the binary date form, shared by every clock.
#include "platform/services/Clock.h"

#include <charconv>

namespace platform {
namespace {
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
}  // namespace

DateTime Clock::ToLocal(DateTime value) const {
  if (value.Kind() == DateTimeKind::Local) return value;
  const DateTime utc = value.WithKind(DateTimeKind::Utc);
  return (utc + UtcOffsetAt(utc)).WithKind(DateTimeKind::Local);
}

DateTime Clock::ToUniversal(DateTime value) const {
  if (value.Kind() == DateTimeKind::Utc) return value;
  // The offset belongs to the UTC instant we are looking for: guess with the wall time read
  // as UTC, then correct once with the offset at the guessed instant.
  const DateTime wall = value.WithKind(DateTimeKind::Utc);
  const TimeSpan guess = UtcOffsetAt(wall);
  DateTime utc = wall - guess;
  const TimeSpan actual = UtcOffsetAt(utc);
  if (actual != guess) utc = wall - actual;
  return utc;
}

int64_t Clock::ToBinary(DateTime value) const {
  switch (value.Kind()) {
    case DateTimeKind::Unspecified:
      return value.Ticks();
    case DateTimeKind::Utc:
      return static_cast<int64_t>(static_cast<uint64_t>(value.Ticks()) | kBinaryUtcBit);
    case DateTimeKind::Local:
      break;
  }
  // Not through ToUniversal: that clamps at the year 1, and the form keeps the exact instant.
  const DateTime wall = value.WithKind(DateTimeKind::Utc);
  const TimeSpan guess = UtcOffsetAt(wall);
  const TimeSpan offset = UtcOffsetAt(wall - guess);
  int64_t utcTicks = value.Ticks() - offset.Ticks();
  if (utcTicks < 0) utcTicks += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kBinaryLocalBit);
}

std::optional<DateTime> Clock::FromBinary(int64_t binary) const {
  const uint64_t bits = static_cast<uint64_t>(binary);
  const bool local = (bits & kBinaryLocalBit) != 0;
  const bool utcKind = (bits & kBinaryUtcBit) != 0;
  if (local && utcKind) return {};
  int64_t ticks = binary & kBinaryTicksMask;
  if (!local) {
    if (ticks > DateTime::MaxTicks) return {};
    return DateTime(ticks, utcKind ? DateTimeKind::Utc : DateTimeKind::Unspecified);
  }
  // A wrapped (negative) UTC instant sits within a day below the ceiling.
  if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
  // Likewise the last local day west of Greenwich ends past the last UTC tick.
  if (ticks > DateTime::MaxTicks + TimeSpan::TicksPerDay) return {};
  const DateTime utc(ticks, DateTimeKind::Utc);
  const int64_t localTicks = ticks + UtcOffsetAt(utc).Ticks();
  return DateTime(localTicks, DateTimeKind::Local);
}

std::string Clock::ToBinaryText(DateTime value) const {
  return std::to_string(ToBinary(value));
}

std::optional<DateTime> Clock::FromBinaryText(std::string_view text) const {
  int64_t binary = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // from_chars takes no '+' and no spaces, which is the strictness we want.
  const auto [ptr, ec] = std::from_chars(begin, end, binary);
  if (ec != std::errc() || ptr != end || text.empty()) return {};
  return FromBinary(binary);
}

}  // namespace platform
