// Calls by name: scheduled calls in scaled time, messages, and the method table.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using Lines = std::vector<std::string>;

// Runs named calls on one probe component through simulated frames and judges them by the lines
// the probe leaves in the shared journal. Scheduled calls need frames to pass before they fire,
// while Call and SendMessage act at once and are checked through the probe's count, the journal or
// the log.
class CallsTest : public WorldTest {
 protected:
  CallsTest() {
    Journal().clear();
    go = world->CreateObject("Caller");
    probe = go->AddComponent<TestProbe>();
    probe->label = "p";
    // Drops whatever creating the object and probe wrote, so each test counts from an empty
    // journal.
    Journal().clear();
  }
  int Pings() const {
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), "p:Ping"));
  }
  platform::GameObject* go;
  TestProbe* probe;
};

// Sixty simulated frames make one second: after 59 the 1.0 s delay is still short, and the 60th
// reaches it.
TEST_F(CallsTest, ScheduledCallFiresOnTheFrameItsDelayIsReached) {
  probe->Schedule("Ping", 1.0f);
  EXPECT_TRUE(probe->IsScheduled("Ping"));
  Frames(59);
  EXPECT_EQ(Pings(), 0);
  Frames(1);
  EXPECT_EQ(Pings(), 1);
  EXPECT_FALSE(probe->IsScheduled("Ping"));
}

TEST_F(CallsTest, SeveralPendingCallsOfOneNameEachFire) {
  probe->Schedule("Ping", 0.5f);
  probe->Schedule("Ping", 0.5f);
  probe->Schedule("Ping", 1.0f);
  Seconds(1);
  EXPECT_EQ(Pings(), 3);
}

TEST_F(CallsTest, CancelDropsByNameOrAll) {
  probe->Schedule("Ping", 0.5f);
  probe->Schedule("Say", 0.5f);  // needs an argument: it fails loudly when it fires
  probe->CancelScheduled("Say");
  EXPECT_FALSE(probe->IsScheduled("Say"));
  EXPECT_TRUE(probe->IsScheduled("Ping"));
  probe->CancelScheduled();
  Seconds(1);
  EXPECT_EQ(Pings(), 0);
  // A Say that still fired would log an error, so zero errors shows that cancelling by name
  // worked.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(CallsTest, CallsRunInScaledTimeAndSurviveDisablingButNotDestruction) {
  world->time().SetTimeScale(0);
  probe->Schedule("Ping", 0.1f);
  Seconds(5);
  EXPECT_EQ(Pings(), 0) << "paused game time";
  world->time().SetTimeScale(0.5f);
  probe->SetEnabled(false);
  go->SetActive(false);
  // At scale 0.5, 0.2 s of real time gives 0.1 s of game time, exactly the delay still pending.
  Seconds(0.2);
  EXPECT_EQ(Pings(), 1) << "fires at 0.2 s real time, inactive or not";
  probe->Schedule("Ping", 0.1f);
  world->Destroy(go);
  Seconds(1);
  EXPECT_EQ(Pings(), 1);
}

TEST_F(CallsTest, SmallestTimeScaleHaltsCalls) {
  world->time().SetTimeScale(platform::Time::kSmallestScale);
  probe->Schedule("Ping", 0.01f);
  Seconds(10);
  EXPECT_EQ(Pings(), 0);
}

TEST_F(CallsTest, RepeatingCallFiresEveryIntervalUntilCancelled) {
  probe->ScheduleRepeating("Ping", 0.5f, 0.25f);
  Seconds(1.0);
  EXPECT_EQ(Pings(), 3);  // 0.5, 0.75, 1.0
  // Without the cancel, the next second would bring four more calls, at 1.25, 1.5, 1.75 and 2.0.
  probe->CancelScheduled("Ping");
  Seconds(1.0);
  EXPECT_EQ(Pings(), 3);
}

TEST_F(CallsTest, SendMessageReachesEveryComponentOfAnActiveObject) {
  auto* second = go->AddComponent<TestProbe>();
  probe->SendMessage("Add", 3);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(second->count, 3);
  go->SetActive(false);
  probe->SendMessage("Add", 3);
  // A delivered second message would have made this 6.
  EXPECT_EQ(probe->count, 3) << "inactive objects get no messages";
}

TEST_F(CallsTest, CallConvertsTextArgumentsAndRejectsBadOnes) {
  EXPECT_TRUE(probe->Call("Add", std::string("4")));
  EXPECT_EQ(probe->count, 4);
  EXPECT_TRUE(probe->Call("Say", std::string("hi")));
  EXPECT_EQ(Journal().back(), "p:Say hi");
  EXPECT_FALSE(probe->Call("Add", std::string("four")));
  EXPECT_FALSE(probe->Call("Fly"));
  EXPECT_TRUE(log.Contains("TestProbe has no method Fly"));
  // No frame runs before the log check, so an unknown name must be reported when scheduling, not
  // when firing.
  probe->Schedule("Fly", 1);
  EXPECT_TRUE(log.Contains("Trying to schedule TestProbe.Fly"));
}

}  // namespace
}  // namespace stunt::test
