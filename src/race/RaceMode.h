// RaceMode: whether the live player record is in the race mode ("multiplayer", mode 5), which
// the race components test before they follow waypoints or rank anyone.
#pragma once

class RaceMode {
 public:
  RaceMode() = delete;

  /// A live record exists and its ModeNo is the race mode.
  static bool Active();
};
