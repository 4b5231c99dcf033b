// FakeClock: settable time for deterministic tests.
#include "platform/services/FakeClock.h"

namespace platform {

FakeClock::FakeClock()
    : now_(*DateTime::FromParts(2024, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc)), offset_() {}

void FakeClock::Set(DateTime value) {
  now_ = value.Kind() == DateTimeKind::Utc ? value : ToUniversal(value);
}

}  // namespace platform
