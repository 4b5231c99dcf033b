// LevelAnalytics: the analytics events of a level, at its start and at its end — one call with
// an event name, one parameter name and one value. Career and free mode count their levels from 0
// in these names (level L is written as L - 1); the other modes write L itself.
#pragma once

#include <optional>
#include <string>

namespace platform {
class Analytics;
}

class LevelAnalytics {
 public:
  struct Event {
    std::string name;
    std::string parameter;
    std::string value;

    void SendTo(platform::Analytics& analytics) const;
  };

  /// The level-start event of mode `modeNo` (1 career ... 5 multiplayer) at `level`; none for
  /// a mode that is not one of the five.
  static std::optional<Event> LevelStarted(int modeNo, int level);
  /// The event of a lost level; none for a mode that is not one of the five.
  static std::optional<Event> LevelFailed(int modeNo, int level);
  /// The event of a won level that is not its mode's last; career, mega ramp, free mode and
  /// multiplayer only.
  static std::optional<Event> LevelCompleted(int modeNo, int level);
  /// The event of a won last level of career, mega ramp or multiplayer; none otherwise.
  static std::optional<Event> LastLevelCompleted(int modeNo, int level);
};
