// The real-time countdown: its first log line, the "H:M:S" text written once a second from a
// count of its own, the end action, and the "{0}" formatting; collision directions from a
// contact normal, and the search for a child by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "rewards/Helper.h"
#include "support/WorldTest.h"

namespace {

using platform::TimeSpan;

// Gives each test an owner component that runs the countdown, a label that receives its text and a
// count of end calls. The process statics are reset on both sides of a test, so static state does
// not pass from one test to the next.
class HelperCountdownTest : public stunt::test::WorldTest {
 protected:
  HelperCountdownTest() {
    platform::ProcessStatics::ResetAll();
    owner = world->CreateObject("Panel")->AddComponent<platform::Component>();
    label = world->CreateObject("Label")->AddComponent<platform::Text>();
  }
  ~HelperCountdownTest() override {
    // The world is torn down before the statics are reset, so components still see the static
    // state they ran with while they are destroyed.
    world.reset();
    platform::ProcessStatics::ResetAll();
  }
  // `ago` places the start in the past, so the time left is the whole minutes less `ago`. Without
  // `withEnd` an empty std::function is passed, which the countdown has to accept.
  void Start(TimeSpan ago, float minutes, bool withEnd = true) {
    Helper::StartRealtimeCountdown(
        *owner, services->fakeClock->LocalNow() - ago, minutes,
        "COME BACK IN {0} FOR YOUR NEXT REWARD", label,
        withEnd ? std::function<void()>([this] { ++ended; }) : std::function<void()>());
  }
  std::string Shown() const { return label->text(); }

  platform::Component* owner = nullptr;
  platform::Text* label = nullptr;
  int ended = 0;
};

TEST_F(HelperCountdownTest, CountsDownOnceASecondAndCallsTheEndAction) {
  // 1.9 minutes are cut to one whole minute, of which 10 s have gone.
  Start(TimeSpan::FromSeconds(10), 1.9f);
  EXPECT_TRUE(log.Contains("50 total seconds..."));
  // The log gives the 50 s left, but the first text is written at once and already shows one
  // second less.
  EXPECT_EQ(Shown(), "COME BACK IN 0:0:49 FOR YOUR NEXT REWARD");
  Seconds(1);
  EXPECT_EQ(Shown(), "COME BACK IN 0:0:48 FOR YOUR NEXT REWARD");
  Seconds(47);
  EXPECT_EQ(Shown(), "COME BACK IN 0:0:1 FOR YOUR NEXT REWARD");
  Seconds(1);
  EXPECT_EQ(Shown(), "COME BACK IN 0:0:0 FOR YOUR NEXT REWARD");
  // Zero is shown for a full second before the end action: 49 is written at the start, 0 after 49
  // s, and the action runs after 50 s.
  EXPECT_EQ(ended, 0);
  Seconds(1);
  EXPECT_EQ(ended, 1);
  Seconds(5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Shown(), "COME BACK IN 0:0:0 FOR YOUR NEXT REWARD");
}

TEST_F(HelperCountdownTest, ShowsTheComponentsOfTheTimeLeftWithoutPadding) {
  // 90 min less 24 min 50 s leaves 1:05:10; the first text takes one second off and pads nothing,
  // giving 1:5:9.
  Start(TimeSpan::FromParts(0, 0, 24, 50), 90);  // 1 h 5 min 10 s left
  EXPECT_EQ(Shown(), "COME BACK IN 1:5:9 FOR YOUR NEXT REWARD");
}

TEST_F(HelperCountdownTest, ADayLongCountdownShowsTheHoursComponent) {
  // 1440 minutes is exactly one day, but the first second is taken off before writing, so the text
  // starts at 23:59:59 and needs no days part.
  Start(TimeSpan(), 1440);
  EXPECT_TRUE(log.Contains("86400 total seconds..."));
  EXPECT_EQ(Shown(), "COME BACK IN 23:59:59 FOR YOUR NEXT REWARD");
}

TEST_F(HelperCountdownTest, ReadsTheClockOnlyAtItsStart) {
  Start(TimeSpan(), 2);
  services->fakeClock->Advance(TimeSpan::FromMinutes(30));
  Seconds(3);
  // 120 s start as 119 and lose 3 more, leaving 116 s or 1:56; the 30 minutes added to the clock
  // change nothing.
  EXPECT_EQ(Shown(), "COME BACK IN 0:1:56 FOR YOUR NEXT REWARD");
  EXPECT_EQ(ended, 0);
}

TEST_F(HelperCountdownTest, ACountdownThatIsAlreadyOverEndsAtOnceAndWritesNothing) {
  label->SetText("before");
  Start(TimeSpan::FromDays(2), 1440);
  EXPECT_TRUE(log.Contains("-86400 total seconds..."));
  // No frame has run since Start, so the end action was called inside the call itself.
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Shown(), "before");
}

TEST_F(HelperCountdownTest, RunsInRealTimeAndStopsWithItsOwner) {
  Start(TimeSpan(), 1, false);
  world->time().SetTimeScale(0);
  Seconds(2);
  EXPECT_EQ(Shown(), "COME BACK IN 0:0:57 FOR YOUR NEXT REWARD");
  // Hiding the owner's object freezes the text at 57, although a time scale of zero did not.
  owner->gameObject().SetActive(false);
  Seconds(2);
  EXPECT_EQ(Shown(), "COME BACK IN 0:0:57 FOR YOUR NEXT REWARD");
}

TEST_F(HelperCountdownTest, AGoneLabelIsSkipped) {
  Start(TimeSpan(), 1);
  // `label` dangles from here on, so this test must not call Shown(). The end is due after 60 s,
  // and 61 leaves one to spare.
  world->Destroy(&label->gameObject());
  Seconds(61);
  EXPECT_EQ(ended, 1);
}

TEST(HelperFormatText, ReplacesEveryPlaceholder) {
  EXPECT_EQ(Helper::FormatText("You Earn <color=yellow>{0}</color> Coins", 300),
            "You Earn <color=yellow>300</color> Coins");
  EXPECT_EQ(Helper::FormatText("{0} and {0}", "a"), "a and a");
  EXPECT_EQ(Helper::FormatText("no placeholder", "a"), "no placeholder");
  // Another index and an unclosed brace are both left as they stand.
  EXPECT_EQ(Helper::FormatText("{1} {0", "a"), "{1} {0");
  EXPECT_EQ(Helper::ClockText(TimeSpan::FromParts(0, 1, 5, 9)), "1:5:9");
}

}  // namespace

namespace {

TEST(HelperCollisionDirectionTest, TheNormalsZDecidesFirstThenItsX) {
  struct Case {
    platform::Vector3 normal;
    CollisionDirection expected;
  };
  // The third case has a large x of 0.9 but still gives BACK, because a z of -0.1 is enough to
  // decide. The y part never counts: alone it gives NONE.
  const Case cases[] = {
      {{0, 0, 1}, CollisionDirection::FRONT},       {{0, 0, -1}, CollisionDirection::BACK},
      {{0.9f, 0, -0.1f}, CollisionDirection::BACK}, {{1, 0, 0}, CollisionDirection::RIGHT},
      {{-1, 1, 0}, CollisionDirection::LEFT},       {{0, 1, 0}, CollisionDirection::NONE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Helper::FindCollisionDirection(c.normal), c.expected)
        << c.normal.x << "," << c.normal.y << "," << c.normal.z;
  }
}

class HelperChildTest : public stunt::test::WorldTest {};

TEST_F(HelperChildTest, FindChildByNameSearchesDepthFirstThroughInactiveChildrenAndItself) {
  platform::GameObject* root = world->CreateObject("Root");
  platform::GameObject* a = world->CreateObject("A", &root->transform());
  platform::GameObject* deep = world->CreateObject("Target", &a->transform());
  // A second "Target" directly under the root: a breadth-first search would return this one
  // instead of `deep`, which lies a level lower under A.
  world->CreateObject("Target", &root->transform());
  a->SetActive(false);
  EXPECT_EQ(Helper::FindChildByName(*root, "Target"), deep);
  EXPECT_EQ(Helper::FindChild(*root, "Root"), root);
  EXPECT_EQ(Helper::FindChildByName(*root, "Missing"), nullptr);
  // Names are compared with case.
  EXPECT_EQ(Helper::FindChildByName(*root, "target"), nullptr);
}

}  // namespace
