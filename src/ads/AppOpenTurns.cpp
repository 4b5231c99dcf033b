// AppOpenTurns: the process-wide turn.
#include "ads/AppOpenTurns.h"

#include "platform/core/ProcessStatics.h"

namespace {
// Keeps one claim flag for all managers; a return seen in a new frame clears it, and so does a
// failed show.
struct Turns {
  uint64_t lastReturnFrame = UINT64_MAX;
  bool claimed = false;
};
Turns g_turns;
const bool g_appOpenTurnsRegistered =
    platform::ProcessStatics::Register("AppOpenTurns", [] { g_turns = {}; });
}  // namespace

void AppOpenTurns::Returned(uint64_t frame) {
  (void)g_appOpenTurnsRegistered;
  // A second report in the same frame must not free a turn claimed in between.
  if (frame == g_turns.lastReturnFrame) return;
  g_turns.lastReturnFrame = frame;
  g_turns.claimed = false;
}

bool AppOpenTurns::Claim() {
  if (g_turns.claimed) return false;
  g_turns.claimed = true;
  return true;
}

void AppOpenTurns::Release() {
  g_turns.claimed = false;
}
