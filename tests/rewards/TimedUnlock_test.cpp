// The cooldown timers: the first-time path, a cooldown that ends a minute and a second or two
// after it starts, resumes across hiding and restarts, the "already over" status, startTimmer
// with an old end, device clock changes, the stored end format, and the five members' own
// ways of locking and freeing their offer.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/PreferenceKeys.h"
#include "platform/core/FieldWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Button.h"
#include "rewards/TimedUnlock.h"
#include "support/WorldTest.h"

namespace {

using platform::DateTime;
using platform::TimeSpan;
using Member = TimedUnlock::Member;

/// A timer object with its offer: a reward panel with a button and, when the member has one, a
/// try button. The timer object starts hidden, as a screen keeps it until a cooldown starts.
struct Offer {
  platform::GameObject* timer = nullptr;
  TimedUnlock* unlock = nullptr;
  platform::GameObject* panel = nullptr;
  platform::Button* panelButton = nullptr;
  platform::GameObject* tryButton = nullptr;
};

class TimedUnlockTest : public stunt::test::WorldTest {
 protected:
  TimedUnlockTest() { platform::ProcessStatics::ResetAll(); }
  ~TimedUnlockTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  platform::PreferenceStore& prefs() { return services->preferences; }
  platform::FakeClock& clock() { return *services->fakeClock; }

  /// Frames of 1/60 s with the wall clock moving along, as on a device.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock().Advance(TimeSpan::FromSeconds(kFrame));
      world->Tick(kFrame);
    }
  }
  /// Frames until the timer object hides; -1 if it is still shown after `limit`.
  int FramesUntilHidden(const Offer& offer, int limit) {
    for (int i = 0; i <= limit; ++i) {
      if (!offer.timer->activeSelf()) return i;
      Step();
    }
    return -1;
  }

  Offer Make(Member member, int minutes = 1) {
    Offer o;
    o.panel = world->CreateObject("RewardPanel");
    o.panelButton = o.panel->AddComponent<platform::Button>();
    const bool hasTry = member != Member::TimedUnlock1;
    if (hasTry) o.tryButton = world->CreateObject("TryButton");
    o.timer = world->CreateObject("Timer");
    o.timer->SetActive(false);
    o.unlock = static_cast<TimedUnlock*>(o.timer->AddComponent(TimedUnlock::TypeOf(member)));
    o.unlock->minutesToUnlock = minutes;
    o.unlock->RewardPannel = o.panel;
    if (hasTry) o.unlock->trybutton = o.tryButton;
    return o;
  }
  /// What a screen does to start a cooldown: the two keys, the run flag, the timer shown.
  void Request(const Offer& o) {
    const std::string s(o.unlock->suffix());
    PreferenceKeys::UnlockStatus(s).Set(prefs(), 2);
    PreferenceKeys::RunTimer(s).Set(prefs(), 1);
    o.unlock->RunTimmer = true;
    o.timer->SetActive(true);
  }
  /// An installation on which some timer has been shown before.
  void MarkUsed() { PreferenceKeys::IsfirstTime.Set(prefs(), 1); }

  /// A fresh process and world on the same preferences and clock.
  void Relaunch() {
    world.reset();
    platform::ProcessStatics::ResetAll();
    world = MakeWorld(stunt::test::FixtureDir("core"));
    world->SetServices(services.get());
    log.Clear();
  }

  int Int(std::string_view key) { return prefs().GetInt(key, -1); }
  void ExpectEnded(const Offer& o) {
    const std::string s(o.unlock->suffix());
    EXPECT_EQ(Int(PreferenceKeys::UnlockStatus(s).Name()), 1);
    EXPECT_EQ(Int(PreferenceKeys::RunTimer(s).Name()), 2);
    EXPECT_EQ(Int(PreferenceKeys::NewTimer(s).Name()), 1);
    EXPECT_FALSE(o.timer->activeSelf());
    EXPECT_FALSE(o.unlock->RunTimmer);
  }
};

TEST_F(TimedUnlockTest, TheFirstEnableEverOnlyMarksTheInstallationAndFreesItsOffer) {
  Offer car = Make(Member::TimedUnlock);
  car.tryButton->SetActive(false);
  Request(car);

  EXPECT_TRUE(log.Contains("First Time"));
  EXPECT_EQ(Int(PreferenceKeys::IsfirstTime.Name()), 1);
  EXPECT_FALSE(PreferenceKeys::IsFirsttime.IsSet(prefs())) << "the consent key is another key";
  EXPECT_TRUE(car.tryButton->activeSelf());
  EXPECT_FALSE(prefs().HasKey("TIMED_UNLOCK_"));
  Step(60 * 150);
  EXPECT_TRUE(car.timer->activeSelf()) << "nothing was started";
  EXPECT_EQ(Int("UNLOCK_STATUS_"), 2);

  // From now on every member takes the normal path.
  Offer packC = Make(Member::TimedUnlock3);
  log.Clear();
  Request(packC);
  EXPECT_FALSE(log.Contains("First Time"));
  EXPECT_TRUE(log.Contains("Enter Run timer"));
  EXPECT_TRUE(prefs().HasKey("TIMED_UNLOCK_3"));
}

// What each member shows while its cooldown runs and after it ends.
struct MemberCase {
  Member member;
  const char* suffix;
  bool hidesPanel;     // the reward panel is hidden while running
  bool locksButton;    // the reward panel's button stops taking clicks while running
  bool hasTryButton;   // hidden while running, shown at the end
  bool unlocksButton;  // the panel's button takes clicks again at the end
};

class TimedUnlockMembers : public TimedUnlockTest,
                           public ::testing::WithParamInterface<MemberCase> {};

TEST_P(TimedUnlockMembers, AOneMinuteCooldownEndsAMinuteAndOneToTwoSecondsLater) {
  const MemberCase c = GetParam();
  MarkUsed();
  Offer o = Make(c.member);
  ASSERT_EQ(o.unlock->suffix(), c.suffix);
  Request(o);
  EXPECT_TRUE(log.Contains("Enter if"));
  EXPECT_EQ(Int(std::string("NEW_TIMER_") + c.suffix), 2);

  Step(60 * 30);
  EXPECT_TRUE(o.timer->activeSelf());
  EXPECT_EQ(o.panel->activeSelf(), !c.hidesPanel);
  EXPECT_EQ(o.panelButton->interactable, !c.locksButton);
  if (c.hasTryButton) {
    EXPECT_FALSE(o.tryButton->activeSelf());
  }

  const int more = FramesUntilHidden(o, 60 * 40);
  ASSERT_GE(more, 0) << "still running 70 s after the start";
  const double seconds = 30.0 + more / 60.0;
  EXPECT_GE(seconds, 61.0 - 1.5 / 60);
  EXPECT_LE(seconds, 62.0 + 1.5 / 60);
  ExpectEnded(o);
  if (c.hasTryButton) {
    EXPECT_TRUE(o.tryButton->activeSelf());
  }
  EXPECT_EQ(o.panelButton->interactable, !c.locksButton || c.unlocksButton);
  EXPECT_EQ(o.panel->activeSelf(), !c.hidesPanel) << "the end shows the try button, not the panel";
}

INSTANTIATE_TEST_SUITE_P(
    All, TimedUnlockMembers,
    ::testing::Values(MemberCase{Member::TimedUnlock, "", true, false, true, false},
                      MemberCase{Member::TimedUnlock1, "1", false, true, false, true},
                      MemberCase{Member::TimedUnlock2, "2", false, true, true, false},
                      MemberCase{Member::TimedUnlock3, "3", true, false, true, false},
                      MemberCase{Member::TimedUnlock4, "4", true, false, true, false}));

// Reopening after the end time: the first test ends it at once, unless the overrun is under a
// whole second past a whole minute, when the next second does.
struct OverrunCase {
  TimeSpan overrun;
  int framesToEnd;
};

class TimedUnlockOverrun : public TimedUnlockTest,
                           public ::testing::WithParamInterface<OverrunCase> {};

TEST_P(TimedUnlockOverrun, ARestartAfterTheEndTimeEndsTheCooldownAtOnceOrASecondLater) {
  MarkUsed();
  Offer first = Make(Member::TimedUnlock4, 10);
  Request(first);
  Step(60 * 20);

  Relaunch();
  clock().Advance(TimeSpan::FromMinutes(10) - TimeSpan::FromSeconds(20) + GetParam().overrun);
  Offer o = Make(Member::TimedUnlock4, 10);
  o.timer->SetActive(true);  // the screen opens; the stored keys say a cooldown runs
  EXPECT_TRUE(log.Contains(" Run timer is true"));
  EXPECT_FALSE(log.Contains("Enter if")) << "the stored end time is reused";
  const int frames = FramesUntilHidden(o, 120);
  EXPECT_NEAR(frames, GetParam().framesToEnd, 1);
  ExpectEnded(o);
}

INSTANTIATE_TEST_SUITE_P(All, TimedUnlockOverrun,
                         ::testing::Values(OverrunCase{TimeSpan::FromMinutes(5), 0},
                                           OverrunCase{TimeSpan::FromParts(0, 0, 3, 0, 400), 0},
                                           OverrunCase{TimeSpan::FromSeconds(2), 0},
                                           OverrunCase{TimeSpan::FromMilliseconds(500), 60},
                                           OverrunCase{TimeSpan::FromParts(0, 1, 0, 0, 300), 60}));

TEST_F(TimedUnlockTest, HidingAndShowingTheScreenOrRestartingResumesTheSameEndTime) {
  MarkUsed();
  Offer o = Make(Member::TimedUnlock2, 2);
  Request(o);
  const std::string end = prefs().GetString("TIMED_UNLOCK_2");
  ASSERT_FALSE(end.empty());

  Step(60 * 20);
  o.timer->SetActive(false);  // the screen is left; the countdown stops with it
  Step(60 * 10);
  o.timer->SetActive(true);
  EXPECT_EQ(prefs().GetString("TIMED_UNLOCK_2"), end);

  Step(60 * 10);
  Relaunch();
  Offer again = Make(Member::TimedUnlock2, 2);
  again.timer->SetActive(true);
  EXPECT_EQ(prefs().GetString("TIMED_UNLOCK_2"), end);
  EXPECT_TRUE(again.unlock->RunTimmer);
  // 40 s have gone; the cooldown of 2 min ends 81 to 82 s from here.
  const int frames = FramesUntilHidden(again, 60 * 90);
  EXPECT_GE(frames, 81 * 60 - 2);
  EXPECT_LE(frames, 82 * 60 + 2);
  ExpectEnded(again);
}

TEST_F(TimedUnlockTest, AnEndedCooldownsStatusLeavesTheScreenUntouched) {
  MarkUsed();
  Offer o = Make(Member::TimedUnlock);
  prefs().SetInt("UNLOCK_STATUS_", 1);
  prefs().SetInt("RUN_TIMER_", 1);
  o.panel->SetActive(true);
  o.tryButton->SetActive(false);
  o.timer->SetActive(true);

  EXPECT_TRUE(log.Contains("Value is 1"));
  Step(60 * 120);
  EXPECT_TRUE(o.timer->activeSelf());
  EXPECT_TRUE(o.unlock->enabled());
  EXPECT_TRUE(o.panel->activeSelf());
  EXPECT_FALSE(o.tryButton->activeSelf());
  EXPECT_FALSE(prefs().HasKey("TIMED_UNLOCK_"));

  // A new request on the timer that is still shown runs nothing until it is shown again.
  log.Clear();
  Request(o);
  Step(60 * 120);
  EXPECT_FALSE(log.Contains("Enter Run timer"));
  EXPECT_TRUE(o.timer->activeSelf());
  o.timer->SetActive(false);
  o.timer->SetActive(true);
  EXPECT_TRUE(log.Contains("Enter Run timer"));
}

TEST_F(TimedUnlockTest, StartTimmerReusesAnOldEndTimeAndEndsAtTheFirstTest) {
  MarkUsed();
  Offer o = Make(Member::TimedUnlock1);
  const DateTime longAgo = clock().LocalNow() - TimeSpan::FromMinutes(10);
  prefs().SetString("TIMED_UNLOCK_1", clock().ToBinaryText(longAgo));
  prefs().SetInt("UNLOCK_STATUS_1", 1);
  o.timer->SetActive(true);  // "Value is 1": shown and idle
  ASSERT_TRUE(o.timer->activeSelf());

  o.unlock->startTimmer();
  ExpectEnded(o);
  EXPECT_TRUE(o.panelButton->interactable);
}

TEST_F(TimedUnlockTest, StartTimmerWithoutAStoredEndStartsAFullCooldownAndLeavesTheFlags) {
  MarkUsed();
  Offer o = Make(Member::TimedUnlock3, 1);
  prefs().SetInt("UNLOCK_STATUS_3", 1);
  o.timer->SetActive(true);
  o.unlock->startTimmer();

  EXPECT_EQ(Int("UNLOCK_STATUS_3"), 0);
  EXPECT_FALSE(prefs().HasKey("RUN_TIMER_3"));
  EXPECT_FALSE(prefs().HasKey("NEW_TIMER_3"));
  EXPECT_FALSE(o.tryButton->activeSelf());
  EXPECT_FALSE(o.panel->activeSelf());
  const int frames = FramesUntilHidden(o, 60 * 70);
  EXPECT_GE(frames, 61 * 60 - 2);
  EXPECT_LE(frames, 62 * 60 + 2);
  ExpectEnded(o);
}

TEST_F(TimedUnlockTest, MovingTheDeviceClockShortensOrLengthensARunningCooldown) {
  MarkUsed();
  Offer forward = Make(Member::TimedUnlock3, 1);
  Request(forward);
  Step(60 * 10);
  clock().Advance(TimeSpan::FromSeconds(40));  // the player sets the clock 40 s ahead
  int frames = FramesUntilHidden(forward, 60 * 60);
  // 61 s of clock at the end: 10 s ran, 40 s were skipped, so 11 to 12 s remain.
  EXPECT_GE(frames, 11 * 60 - 2);
  EXPECT_LE(frames, 12 * 60 + 2);

  prefs().SetInt("UNLOCK_STATUS_4", 2);
  Offer back = Make(Member::TimedUnlock4, 1);
  Request(back);
  Step(60 * 10);
  clock().Advance(-TimeSpan::FromSeconds(30));  // and 30 s back
  frames = FramesUntilHidden(back, 60 * 120);
  EXPECT_GE(frames, 81 * 60 - 2);
  EXPECT_LE(frames, 82 * 60 + 2);
}

TEST_F(TimedUnlockTest, TheStoredEndIsAnInstantThatAChangeOfTimeZoneDoesNotMove) {
  MarkUsed();
  Offer o = Make(Member::TimedUnlock, 1);
  Request(o);
  Step(60 * 10);
  o.timer->SetActive(false);
  clock().SetZoneOffset(TimeSpan::FromHours(5.5));  // the player flies to another zone
  o.timer->SetActive(true);
  EXPECT_EQ(o.unlock->dateTime.Hour(), 12 + 5);
  const int frames = FramesUntilHidden(o, 60 * 80);
  EXPECT_GE(frames, 51 * 60 - 2);
  EXPECT_LE(frames, 52 * 60 + 2);
}

TEST_F(TimedUnlockTest, TheEndIsStoredAsTheNegativeTextOfALocalBinaryDate) {
  MarkUsed();
  const DateTime utcNow = clock().UtcNow();
  Offer o = Make(Member::TimedUnlock2, 3);
  Request(o);
  const std::string text = prefs().GetString("TIMED_UNLOCK_2");
  int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  ASSERT_EQ(ec, std::errc());
  ASSERT_EQ(ptr, text.data() + text.size());
  EXPECT_LT(value, 0);
  const uint64_t bits = static_cast<uint64_t>(value);
  EXPECT_NE(bits & (uint64_t{1} << 63), 0u) << "local kind";
  EXPECT_EQ(bits & (uint64_t{1} << 62), 0u) << "not the UTC kind";
  EXPECT_EQ(value & platform::Clock::kBinaryTicksMask, (utcNow + TimeSpan::FromMinutes(3)).Ticks())
      << "the instant is kept as UTC ticks";
  EXPECT_EQ(o.unlock->dateTime, clock().LocalNow() + TimeSpan::FromMinutes(3));
  EXPECT_EQ(o.unlock->timeSpan, TimeSpan::FromMinutes(3));
}

TEST_F(TimedUnlockTest, AnEndThatIsNotADateStopsTheEnableBeforeTheCountdown) {
  MarkUsed();
  Offer o = Make(Member::TimedUnlock4);
  prefs().SetString("TIMED_UNLOCK_4", "tomorrow");
  prefs().SetInt("NEW_TIMER_4", 2);
  Request(o);
  EXPECT_TRUE(log.Contains("is not a date"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  Step(60 * 120);
  EXPECT_TRUE(o.timer->activeSelf());
  EXPECT_TRUE(o.panel->activeSelf()) << "the countdown never took the offer away";
  EXPECT_EQ(Int("UNLOCK_STATUS_4"), 2);
}

TEST_F(TimedUnlockTest, AMissingTryButtonIsReportedWhereTheMemberNeedsOne) {
  MarkUsed();
  Offer required = Make(Member::TimedUnlock3);
  required.unlock->trybutton = nullptr;
  Request(required);
  EXPECT_TRUE(log.Contains("trybutton is not assigned"));

  log.Clear();
  Offer optional = Make(Member::TimedUnlock2);
  optional.unlock->trybutton = nullptr;
  Request(optional);
  EXPECT_FALSE(log.Contains("trybutton is not assigned"));
  EXPECT_TRUE(optional.timer->activeSelf());
}

TEST(TimedUnlockCooldownOver, TestsTheMinutesAndSecondsComponentsNotTheTotal) {
  struct Case {
    TimeSpan remaining;
    bool over;
  };
  const Case cases[] = {
      {TimeSpan::FromSeconds(5), false},
      {TimeSpan(), false},
      {TimeSpan::FromMilliseconds(-400), false},
      {TimeSpan::FromMilliseconds(-1200), true},
      {TimeSpan::FromSeconds(-61), true},
      {TimeSpan::FromMinutes(-3) - TimeSpan::FromMilliseconds(400), true},
      {-TimeSpan::FromParts(0, 1, 0, 0, 300), false},
      {-TimeSpan::FromParts(2, 0, 0, 0, 900), false},
      {-TimeSpan::FromParts(0, 1, 0, 1, 0), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimedUnlock::CooldownOver(c.remaining), c.over) << c.remaining.Ticks();
  }
}

TEST(TimedUnlockTypes, FiveRegisteredNamesShareOneBehaviourAndKeepTheirOwnKeys) {
  const char* names[] = {"TimedUnlock", "TimedUnlock1", "TimedUnlock2", "TimedUnlock3",
                         "TimedUnlock4"};
  const char* suffixes[] = {"", "1", "2", "3", "4"};
  for (int k = 0; k < TimedUnlock::kMembers; ++k) {
    const platform::ComponentType* type = platform::ComponentType::Find(names[k]);
    ASSERT_NE(type, nullptr) << names[k];
    EXPECT_TRUE(type->IsA(TimedUnlock::StaticType()));
    EXPECT_NE(type->FindMethod("startTimmer"), nullptr);
    auto created = type->Create();
    auto* unlock = dynamic_cast<TimedUnlock*>(created.get());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(&unlock->Type(), type);
    EXPECT_EQ(unlock->suffix(), suffixes[k]);
    EXPECT_EQ(unlock->timePrefString, std::string("TIMED_UNLOCK_") + suffixes[k]);
    EXPECT_EQ(unlock->unlockPrefString, std::string("UNLOCK_STATUS_") + suffixes[k]);
    EXPECT_EQ(unlock->RunTimmerBoolValue, std::string("RUN_TIMER_") + suffixes[k]);
    EXPECT_EQ(unlock->NewTimerBoolValue, std::string("NEW_TIMER_") + suffixes[k]);
    EXPECT_EQ(unlock->minutesToUnlock, 1);
    const auto fields = platform::FieldWriter::Write(*unlock);
    EXPECT_EQ(fields.contains("trybutton"), k != 1) << "coin pack A has no try button";
  }
}

}  // namespace

namespace {

class TimedUnlockSceneTest : public stunt::test::WorldTest {
 protected:
  TimedUnlockSceneTest() : WorldTest(std::string(STUNT_TEST_FIXTURES) + "/../rewards/fixtures") {
    platform::ProcessStatics::ResetAll();
    PreferenceKeys::IsfirstTime.Set(services->preferences, 1);
  }
  ~TimedUnlockSceneTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }
};

TEST_F(TimedUnlockSceneTest, ACoinStoreSceneSetsUpItsPacksTimers) {
  ASSERT_TRUE(world->LoadScene("CoinStore"));
  Frames(1);
  ASSERT_EQ(world->activeScene().name(), "CoinStore");
  platform::GameObject* timerB = world->FindByPath("/Store/TimerB");
  ASSERT_NE(timerB, nullptr);
  auto* packB = timerB->GetComponent<TimedUnlock>();
  ASSERT_NE(packB, nullptr);
  EXPECT_EQ(packB->member(), Member::TimedUnlock2);
  EXPECT_EQ(packB->minutesToUnlock, 10);

  services->preferences.SetInt("UNLOCK_STATUS_2", 2);
  services->preferences.SetInt("RUN_TIMER_2", 1);
  packB->RunTimmer = true;
  timerB->SetActive(true);
  EXPECT_FALSE(world->FindByPath("/Store/TryB")->activeSelf());
  EXPECT_FALSE(world->FindByPath("/Store/PackB")->GetComponent<platform::Button>()->interactable);
  EXPECT_EQ(packB->timeSpan, TimeSpan::FromMinutes(10));
  EXPECT_TRUE(world->FindByPath("/Store/PackA")->GetComponent<platform::Button>()->interactable);
}

TEST_F(TimedUnlockSceneTest, CoinPackAHasNoTryButtonToSet) {
  EXPECT_TRUE(world->LoadScene("PackWithTryButton"));
  Frames(1);
  EXPECT_NE(world->activeScene().name(), "PackWithTryButton");
  EXPECT_TRUE(log.Contains("trybutton"));
}

}  // namespace
