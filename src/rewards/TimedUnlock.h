// TimedUnlock: a real-time cooldown on an offer of a menu screen. When the offer has been used
// it stays locked for `minutesToUnlock` minutes of wall-clock time; the end instant is kept in
// the preference store, so the cooldown runs on while the game is closed and resumes when the
// screen opens again. The component sits on its own timer object, which is visible while the
// cooldown runs and hides itself when it ends.
//
// Five members share this one behaviour and differ only in the table in TimedUnlock.cpp:
// "TimedUnlock" (car selection's try-a-car offer) and "TimedUnlock1" to "TimedUnlock4" (the
// coin store's four video packs). Each is registered under its own component name, and its
// preference keys end in its suffix ("", "1" ... "4").
//
// A caller starts a cooldown by writing UNLOCK_STATUS_<s> = 2 and RUN_TIMER_<s> = 1, setting
// `RunTimmer`, and activating the timer object. Once it has ended, UNLOCK_STATUS_<s> reads 1,
// RUN_TIMER_<s> reads 2, the offer is available again and the timer object is hidden.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/DateTime.h"
#include "platform/services/TimeSpan.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class TimedUnlock : public platform::Component {
 public:
  using Super = platform::Component;

  /// The five timer components.
  enum class Member { TimedUnlock, TimedUnlock1, TimedUnlock2, TimedUnlock3, TimedUnlock4 };
  static constexpr int kMembers = 5;

  /// The type registered as "TimedUnlock"; the four coin-pack members derive from it.
  static const platform::ComponentType& StaticType();
  /// The registered type of one member ("TimedUnlock2" ...).
  static const platform::ComponentType& TypeOf(Member member);
  const platform::ComponentType& Type() const override { return TypeOf(member_); }

  static void Describe(platform::TypeBuilder<TimedUnlock>& t);
  void Reflect(platform::FieldVisitor& v) override;

  explicit TimedUnlock(Member member = Member::TimedUnlock);

  /// The main entry: resumes, starts or ends the cooldown from the stored keys.
  void OnEnable() override;

  /// Starts a cooldown from a control of the screen, reusing an end time already stored, even
  /// one in the past. Writes UNLOCK_STATUS_<s> = 0, and neither RUN_TIMER_<s> nor NEW_TIMER_<s>.
  void startTimmer();
  /// Makes the offer available again (the member's way: the try button, or the pack button).
  void EnableItemPaannel();
  /// Ends the cooldown on screen: the offer comes back and the timer object hides.
  void EndTimer();
  /// Counts the cooldown down once a second of real time, from the clock each time.
  platform::Routine TimeManager();

  /// The cooldown is over when the minutes or the seconds component of the time left is
  /// negative: at the first test at least one whole second after the end instant (a test
  /// less than a second past a whole minute of overrun reads as not over, and the next ends).
  static bool CooldownOver(platform::TimeSpan remaining);

  Member member() const { return member_; }
  /// The key suffix of the member: "" or "1" to "4".
  std::string_view suffix() const;

  // Settings (scene): the keys default to the member's own.
  std::string timePrefString;
  std::string unlockPrefString;
  std::string RunTimmerBoolValue;
  std::string NewTimerBoolValue;
  /// Length of the cooldown, minutes.
  int minutesToUnlock = 1;
  /// Available for a countdown label; the cooldown itself writes nothing into it.
  platform::Ref<platform::Text> timerTextComponent;
  /// The offer the cooldown blocks.
  platform::Ref<platform::GameObject> RewardPannel;
  platform::Ref<platform::Image> RewardPannelImage;
  /// Shown again when the cooldown ends; "TimedUnlock1" has none.
  platform::Ref<platform::GameObject> trybutton;

  // Run-time state.
  /// The cooldown is running; callers set it before activating the timer object.
  bool RunTimmer = false;
  /// A fresh end time is stored at this enable.
  bool NewTimmer = false;
  /// The end instant as read back from the store (local time).
  platform::DateTime dateTime;
  /// Time left: `dateTime` minus the local time now.
  platform::TimeSpan timeSpan;

  /// What a member does where the five differ, and the table of the five (in the source).
  enum class Step;
  struct Rules;

 private:
  void Do(Step step);
  /// Stores now + `minutesToUnlock` minutes under `timePrefString`, in the binary date form.
  void StoreEndTime();
  /// Reads the stored end into `dateTime` and sets `timeSpan`; false (logged) when it is not
  /// a date.
  bool ReadEndTime();
  void StartCountdown();
  platform::DateTime Now() const;

  Member member_;
  const Rules* rules_;
  platform::RoutineId countdown_;
};
