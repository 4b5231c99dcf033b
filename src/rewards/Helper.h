// Helper: small static utilities shared by the screens. Today: the real-time countdown that
// writes hours, minutes and seconds into a label once a second (the daily rewards' "come back
// in" line) and the "{0}" text formatting it uses. The endless mode's collision-direction and
// child-by-name searches join this class when that mode is built.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/DateTime.h"
#include "platform/services/TimeSpan.h"
#include "platform/ui/Text.h"

namespace platform {
class Component;
}

class Helper {
 public:
  Helper() = delete;

  /// Starts the routine RealtimeCountdown on `instance`, which owns it (stopping its routines
  /// stops the countdown). The countdown runs from `countdownStartTime` (local time) for
  /// `totalCountdownDurationInMinutes`, cut to whole minutes; each second it writes
  /// `stringToConcat` with "{0}" replaced by the time left as "H:M:S" (not zero-padded) into
  /// `countdownUi`, and calls `onCountdownEnd` (may be empty) when the time is up.
  static void StartRealtimeCountdown(platform::Component& instance,
                                     platform::DateTime countdownStartTime,
                                     float totalCountdownDurationInMinutes,
                                     std::string stringToConcat,
                                     platform::Ref<platform::Text> countdownUi,
                                     std::function<void()> onCountdownEnd);

  /// The routine behind StartRealtimeCountdown. It reads the clock once, at its start, and
  /// then counts one second down per second of real time.
  static platform::Routine RealtimeCountdown(platform::Component& instance,
                                             platform::DateTime countdownStartTime,
                                             float totalCountdownDurationInMinutes,
                                             std::string stringToConcat,
                                             platform::Ref<platform::Text> countdownUi,
                                             std::function<void()> onCountdownEnd);

  /// `pattern` with every "{0}" replaced by `value` (a composite format of one argument).
  static std::string FormatText(std::string_view pattern, std::string_view value);
  static std::string FormatText(std::string_view pattern, int value);

  /// "H:M:S" of the duration's hour, minute and second components, not zero-padded (1:5:9).
  static std::string ClockText(platform::TimeSpan span);
};
