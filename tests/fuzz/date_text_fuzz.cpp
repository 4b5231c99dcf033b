// Any bytes as the date texts the game stores (the calendar's "MM/dd/yyyy HH:mm:ss" and the
// cooldowns' binary date): reading never crashes, and what reads writes back as the same text.
#include "FuzzSetup.h"
#include "platform/services/DateTime.h"
#include "platform/services/FakeClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const platform::FakeClock clock;
  const std::string_view text = stunt::fuzz::Text(data, size);
  if (const auto date = platform::DateTime::ParseText(text)) {
    stunt::fuzz::Require(date->ToText() == text, "a read date writes back the same text");
  }
  if (const auto date = clock.FromBinaryText(text)) {
    const auto again = clock.FromBinaryText(clock.ToBinaryText(*date));
    stunt::fuzz::Require(again && *again == *date, "a binary date reads back the same date");
  }
  return 0;
}
