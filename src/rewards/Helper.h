// Helper: small static utilities shared by the screens. Today: the real-time countdown that
// writes hours, minutes and seconds into a label once a second (the daily rewards' "come back
// in" line) and the "{0}" text formatting it uses; the endless mode's collision direction from a
// contact normal or a ray; the search for a child by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "endless/CollisionDirection.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/DateTime.h"
#include "platform/services/TimeSpan.h"
#include "platform/ui/Text.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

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

  /// Side of a contact from its normal: z decides first (> 0 FRONT, < 0 BACK), then x
  /// (> 0 RIGHT, < 0 LEFT); y is ignored; a zero normal is NONE.
  static CollisionDirection FindCollisionDirection(const platform::Vector3& hitNormal);
  /// Casts a ray from `ObjectHit` towards `colObject` and names the side of the collider it
  /// meets by comparing the hit normal with that object's axes; NONE when nothing is hit or no
  /// axis matches.
  static CollisionDirection FindCollisionDirection(const platform::GameObject& colObject,
                                                   const platform::GameObject& ObjectHit);

  /// The first object named `name` under `parent` (itself included, inactive ones too), depth
  /// first; null if there is none. FindChild is the same search.
  static platform::GameObject* FindChildByName(platform::GameObject& parent, std::string_view name);
  static platform::GameObject* FindChild(platform::GameObject& parent, std::string_view name);
};
