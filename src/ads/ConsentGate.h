// ConsentGate: nothing goes to the ad networks (no SDK start, no ad) before the player has
// answered the consent question. The consent step opens the gate with the answer; a player who
// said Yes on an earlier start is not asked again, so for them it is open from the start. The
// gate closes again when a new process starts.
#pragma once

namespace platform {
class PreferenceStore;
}

class ConsentGate {
 public:
  /// The consent question was answered in this run.
  static void Open();
  /// Opens the gate when the question was answered Yes on an earlier start ("IsFirsttime").
  static void OpenIfAnsweredBefore(const platform::PreferenceStore& preferences);
  static bool IsOpen();
};
