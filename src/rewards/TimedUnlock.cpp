// TimedUnlock: the five members' table, their registered types, and the cooldown itself.
#include "rewards/TimedUnlock.h"

#include <array>
#include <cstdint>
#include <memory>

#include "persistence/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

// What a member does at the points where the five differ.
enum class TimedUnlock::Step {
  HideTryButton,
  ShowTryButton,
  HideRewardPanel,
  LockRewardButton,    // the button on RewardPannel stops taking clicks
  UnlockRewardButton,  // ... and takes them again
};

struct TimedUnlock::Rules {
  enum class TryButton { None, Optional, Required };

  Member member;
  const char* typeName;
  const char* suffix;
  /// Whether the member has a try button, and whether its screen must set one.
  TryButton tryButton;
  /// First action of startTimmer.
  Step startAction;
  /// First step of the TimeManager routine.
  Step countdownStart;
  /// EnableItemPaannel.
  Step makeAvailable;
};

namespace {

using Rules = TimedUnlock::Rules;
using TryButton = TimedUnlock::Rules::TryButton;
using Member = TimedUnlock::Member;
using Step = TimedUnlock::Step;

// The car selection's try offer hides the whole reward panel while it cools down; the coin
// packs A and B only grey their button out, C and D hide their panel. Every member but pack A
// shows its try button again at the end.
constexpr std::array<Rules, TimedUnlock::kMembers> kRules{{
    // member, type name, suffix, try button, startTimmer, TimeManager, EnableItemPaannel
    {Member::TimedUnlock, "TimedUnlock", "", TryButton::Required, Step::HideTryButton,
     Step::HideRewardPanel, Step::ShowTryButton},
    {Member::TimedUnlock1, "TimedUnlock1", "1", TryButton::None, Step::LockRewardButton,
     Step::LockRewardButton, Step::UnlockRewardButton},
    {Member::TimedUnlock2, "TimedUnlock2", "2", TryButton::Optional, Step::HideTryButton,
     Step::LockRewardButton, Step::ShowTryButton},
    {Member::TimedUnlock3, "TimedUnlock3", "3", TryButton::Required, Step::HideTryButton,
     Step::HideRewardPanel, Step::ShowTryButton},
    {Member::TimedUnlock4, "TimedUnlock4", "4", TryButton::Required, Step::HideTryButton,
     Step::HideRewardPanel, Step::ShowTryButton},
}};

const Rules& RulesOf(Member member) {
  return kRules[static_cast<size_t>(member)];
}

template <Member M>
std::unique_ptr<platform::Component> Create() {
  return std::make_unique<TimedUnlock>(M);
}

constexpr std::array<platform::ComponentType::Factory, TimedUnlock::kMembers> kFactories{
    &Create<Member::TimedUnlock>, &Create<Member::TimedUnlock1>, &Create<Member::TimedUnlock2>,
    &Create<Member::TimedUnlock3>, &Create<Member::TimedUnlock4>};

}  // namespace

const platform::ComponentType& TimedUnlock::StaticType() {
  return TypeOf(Member::TimedUnlock);
}

const platform::ComponentType& TimedUnlock::TypeOf(Member member) {
  // The method table lives on the "TimedUnlock" type; the coin-pack types derive from it, so
  // a listener or a look-up by "TimedUnlock" also finds them.
  // The engine's usual type of the class gives the callbacks it overrides.
  static const uint32_t callbacks =
      platform::ComponentType::Make<TimedUnlock>(kRules[0].typeName).callbacks();
  static const platform::ComponentType base = [] {
    platform::ComponentType type(kRules[0].typeName, &platform::Component::StaticType(),
                                 kFactories[0], callbacks);
    platform::TypeBuilder<TimedUnlock> builder(type);
    Describe(builder);
    return type;
  }();
  static const std::array<platform::ComponentType, kMembers - 1> packs{{
      {kRules[1].typeName, &base, kFactories[1], callbacks},
      {kRules[2].typeName, &base, kFactories[2], callbacks},
      {kRules[3].typeName, &base, kFactories[3], callbacks},
      {kRules[4].typeName, &base, kFactories[4], callbacks},
  }};
  return member == Member::TimedUnlock ? base : packs[static_cast<size_t>(member) - 1];
}

namespace {
const bool g_timedUnlockRegistered = [] {
  bool ok = true;
  for (const Rules& r : kRules)
    ok = platform::ComponentType::Register(TimedUnlock::TypeOf(r.member)) && ok;
  return ok;
}();
}  // namespace

void TimedUnlock::Describe(platform::TypeBuilder<TimedUnlock>& t) {
  t.Method("startTimmer", &TimedUnlock::startTimmer);
  t.Method("EnableItemPaannel", &TimedUnlock::EnableItemPaannel);
  t.Method("EndTimer", &TimedUnlock::EndTimer);
  t.Method("TimeManager", &TimedUnlock::TimeManager);
}

TimedUnlock::TimedUnlock(Member member) : member_(member), rules_(&RulesOf(member)) {
  (void)g_timedUnlockRegistered;
  timePrefString = PreferenceKeys::TimedUnlock(rules_->suffix).Name();
  unlockPrefString = PreferenceKeys::UnlockStatus(rules_->suffix).Name();
  RunTimmerBoolValue = PreferenceKeys::RunTimer(rules_->suffix).Name();
  NewTimerBoolValue = PreferenceKeys::NewTimer(rules_->suffix).Name();
}

void TimedUnlock::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("timePrefString", timePrefString);
  v("unlockPrefString", unlockPrefString);
  v("RunTimmerBoolValue", RunTimmerBoolValue);
  v("NewTimerBoolValue", NewTimerBoolValue);
  v("minutesToUnlock", minutesToUnlock);
  v("timerTextComponent", timerTextComponent);
  v("RewardPannel", RewardPannel);
  v("RewardPannelImage", RewardPannelImage);
  if (rules_->tryButton != Rules::TryButton::None) v("trybutton", trybutton);
  v("RunTimmer", RunTimmer);
  v("NewTimmer", NewTimmer);
}

std::string_view TimedUnlock::suffix() const {
  return rules_->suffix;
}

bool TimedUnlock::CooldownOver(platform::TimeSpan remaining) {
  return remaining.Minutes() < 0 || remaining.Seconds() < 0;
}

platform::DateTime TimedUnlock::Now() const {
  return world().services().clock.LocalNow();
}

void TimedUnlock::OnEnable() {
  platform::PreferenceStore& prefs = world().services().preferences;
  if (PreferenceKeys::IsfirstTime.Get(prefs) != 1) {
    // The first timer ever shown only marks the installation as used; whatever was asked
    // of it waits for the next enable.
    platform::Log::Info("First Time");
    PreferenceKeys::IsfirstTime.Set(prefs, 1);
    EnableItemPaannel();
    return;
  }
  NewTimmer = prefs.GetInt(NewTimerBoolValue) == 1;
  if (prefs.GetInt(RunTimmerBoolValue) == 1) {
    platform::Log::Info(" Run timer is true");
    RunTimmer = true;
  }
  if (prefs.GetInt(unlockPrefString) == 1) {
    platform::Log::Info("Value is 1");
    return;
  }
  if (!RunTimmer) {
    EndTimer();
    return;
  }
  if (rules_->tryButton != Rules::TryButton::None) Do(Step::HideTryButton);
  platform::Log::Info("Enter Run timer");
  if (!prefs.HasKey(timePrefString) || NewTimmer) {
    prefs.SetInt(NewTimerBoolValue, 2);
    platform::Log::Info("Enter if");
    StoreEndTime();
  }
  if (!ReadEndTime()) return;
  StartCountdown();
}

void TimedUnlock::startTimmer() {
  Do(rules_->startAction);
  RunTimmer = true;
  platform::PreferenceStore& prefs = world().services().preferences;
  prefs.SetInt(unlockPrefString, 0);
  if (!prefs.HasKey(timePrefString)) StoreEndTime();
  if (!ReadEndTime()) return;
  StartCountdown();
}

void TimedUnlock::StartCountdown() {
  // One countdown per timer: a second start replaces the first instead of racing it.
  StopRoutine(countdown_);
  countdown_ = StartRoutine(TimeManager());
}

platform::Routine TimedUnlock::TimeManager() {
  Do(rules_->countdownStart);
  while (!CooldownOver(timeSpan)) {
    co_await platform::RealSeconds(1);
    timeSpan = dateTime - Now();
  }
  platform::PreferenceStore& prefs = world().services().preferences;
  prefs.SetInt(unlockPrefString, 1);
  prefs.SetInt(RunTimmerBoolValue, 2);
  prefs.SetInt(NewTimerBoolValue, 1);
  EndTimer();
}

void TimedUnlock::EndTimer() {
  RunTimmer = false;
  EnableItemPaannel();
  gameObject().SetActive(false);
}

void TimedUnlock::EnableItemPaannel() {
  Do(rules_->makeAvailable);
}

void TimedUnlock::StoreEndTime() {
  const platform::Clock& clock = world().services().clock;
  const platform::DateTime end = Now() + platform::TimeSpan::FromMinutes(minutesToUnlock);
  world().services().preferences.SetString(timePrefString, clock.ToBinaryText(end));
}

bool TimedUnlock::ReadEndTime() {
  const platform::Clock& clock = world().services().clock;
  const std::string stored = world().services().preferences.GetString(timePrefString);
  const std::optional<platform::DateTime> end = clock.FromBinaryText(stored);
  if (!end) {
    platform::Log::Error(Type().name(), ": the end time '", stored, "' stored under ",
                         timePrefString, " is not a date; the cooldown does not run");
    return false;
  }
  dateTime = *end;
  timeSpan = dateTime - Now();
  return true;
}

void TimedUnlock::Do(Step step) {
  switch (step) {
    case Step::HideTryButton:
      if (platform::GameObject* button = trybutton.Get()) {
        button->SetActive(false);
      } else if (rules_->tryButton == Rules::TryButton::Required) {
        platform::Log::Error(Type().name(), " ", gameObject().path(),
                             ": trybutton is not assigned");
      }
      return;
    case Step::ShowTryButton:
      if (platform::GameObject* button = trybutton.Get()) button->SetActive(true);
      return;
    case Step::HideRewardPanel:
      if (platform::GameObject* panel = RewardPannel.Get()) {
        panel->SetActive(false);
      } else {
        platform::Log::Error(Type().name(), " ", gameObject().path(),
                             ": RewardPannel is not assigned");
      }
      return;
    case Step::LockRewardButton:
    case Step::UnlockRewardButton: {
      platform::GameObject* panel = RewardPannel.Get();
      platform::Button* button = panel ? panel->GetComponent<platform::Button>() : nullptr;
      if (!button) {
        platform::Log::Error(Type().name(), " ", gameObject().path(),
                             ": RewardPannel has no button");
        return;
      }
      button->interactable = step == Step::UnlockRewardButton;
      return;
    }
  }
}
