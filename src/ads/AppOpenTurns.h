// AppOpenTurns: one app-open ad for the start of the game and one for each return to it, however
// many app-open managers a build places: the first manager with an ad ready claims the turn, and
// the others keep theirs for a later return.
#pragma once

#include <cstdint>

class AppOpenTurns {
 public:
  /// The player came back to the game (not from one of its own ads or pages). Every manager
  /// tells it; the frame number makes one return of several reports.
  static void Returned(uint64_t frame);
  /// True when no app-open ad has been shown for this start or return; the caller shows its
  /// ad now and the turn is taken.
  static bool Claim();
  /// The claimed ad failed to show: the turn is free again.
  static void Release();
};
