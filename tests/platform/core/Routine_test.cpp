// Routines: waits in frames, scaled and real time, nesting, and stopping with their owner.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using platform::Routine;

class RoutineTest : public WorldTest {
 protected:
  // The first frame gets the probe's OnStart out of the way and brings the frame count to 1, which
  // the frame numbers expected below rely on.
  RoutineTest() {
    go = world->CreateObject("Runner");
    probe = go->AddComponent<TestProbe>();
    Frames(1);
  }
  platform::GameObject* go;
  TestProbe* probe;
};

// Endless by design, one entry per resume. It writes through the caller's pointers without a
// bounds check, so the array must have room for each frame the test runs.
Routine CountFrames(int* frames, int64_t* seen, platform::World* w) {
  for (;;) {
    seen[(*frames)++] = w->time().frameCount();
    co_await platform::NextFrame();
  }
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  int frames = 0;
  int64_t seen[16] = {};
  probe->StartRoutine(CountFrames(&frames, seen, world.get()));
  // StartRoutine runs the body up to its first wait, so one entry exists before a frame has
  // passed; three frames then add three.
  EXPECT_EQ(frames, 1);
  Frames(3);
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(seen[1], seen[0] + 1);
  EXPECT_EQ(seen[3], seen[0] + 3);
}

// Picks the clock to wait on. The flag is written after the wait, so it must outlive the routine.
Routine WaitThenMark(bool real, double seconds, bool* done) {
  if (real) {
    co_await platform::RealSeconds(seconds);
  } else {
    co_await platform::Seconds(seconds);
  }
  *done = true;
}

TEST_F(RoutineTest, ScaledWaitHoldsAtTimeScaleZeroWhileRealWaitEnds) {
  bool scaled = false, real = false;
  world->time().SetTimeScale(0);
  probe->StartRoutine(WaitThenMark(false, 1, &scaled));
  probe->StartRoutine(WaitThenMark(true, 1, &real));
  // Real time passes at 1/60 s a frame even with the scale at zero: 59 frames make 0.983 s and the
  // sixtieth completes the second.
  Frames(59);
  EXPECT_FALSE(real);
  Frames(1);
  EXPECT_TRUE(real);
  Seconds(10);
  EXPECT_FALSE(scaled);
  world->time().SetTimeScale(2);
  // Half a second at scale 2 is one second of game time, just what the scaled wait asked for. The
  // ten seconds at scale zero added nothing.
  Seconds(0.5);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, EveryWaitOfZeroStillLastsUntilTheNextFrame) {
  bool done = false;
  probe->StartRoutine(WaitThenMark(false, 0, &done));
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

Routine Phases(std::vector<std::string>* out, platform::World* w) {
  out->push_back("start");
  co_await platform::EndOfFrame();
  out->push_back("end of frame " + std::to_string(w->time().frameCount()));
  co_await platform::FixedStep();
  out->push_back(std::string("fixed step, in step: ") + (w->time().inPhysicsStep() ? "yes" : "no"));
  // The condition is tested again each frame, and the body goes on in the first frame where it
  // holds.
  co_await platform::Until([w] { return w->time().frameCount() >= 10; });
  out->push_back("until " + std::to_string(w->time().frameCount()));
}

TEST_F(RoutineTest, EndOfFrameFixedStepAndUntilResumeInTheirPhases) {
  std::vector<std::string> out;
  probe->StartRoutine(Phases(&out, world.get()));
  // The fixture used frame 1, so the end of this frame is frame 2.
  Frames(1);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1], "end of frame 2");
  // Physics steps do not fall in each frame at 1/60 s, so two frames are run to be sure of one.
  Frames(2);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2], "fixed step, in step: yes");
  // Runs on to frame 14, yet the line says 10, which proves the routine resumed when its condition
  // came true and not when the test looked.
  Frames(10);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[3], "until 10");
}

Routine Inner(std::vector<std::string>* out) {
  out->push_back("inner begins");
  co_await platform::Seconds(0.5);
  out->push_back("inner ends");
}

Routine Outer(std::vector<std::string>* out) {
  out->push_back("outer begins");
  // The outer routine is suspended until the inner one returns, however many waits that one
  // contains.
  co_await Inner(out);
  out->push_back("outer ends");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  std::vector<std::string> out;
  probe->StartRoutine(Outer(&out));
  // The inner body starts inside the outer one's StartRoutine call, with no frame in between.
  EXPECT_EQ(out, (std::vector<std::string>{"outer begins", "inner begins"}));
  Seconds(0.5);
  EXPECT_EQ(out,
            (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer ends"}));
  // Both levels are gone once the inner wait ends; the outer one finished in the same frame.
  EXPECT_EQ(world->routines().running(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
  bool a = false, b = false;
  probe->StartRoutine(WaitThenMark(false, 1, &a));
  probe->SetEnabled(false);
  Seconds(1);
  EXPECT_TRUE(a) << "a disabled component's routine keeps running";
  probe->SetEnabled(true);
  probe->StartRoutine(WaitThenMark(false, 1, &b));
  // Switching the object off and on again within one frame is enough to end the routine. Two
  // seconds is twice its wait, so a surviving routine would have set the flag.
  go->SetActive(false);
  go->SetActive(true);
  Seconds(2);
  EXPECT_FALSE(b);
  EXPECT_EQ(world->routines().running(), 0u);
}

TEST_F(RoutineTest, NestedRoutineEndsWithItsOwnerDestroyed) {
  std::vector<std::string> out;
  probe->StartRoutine(Outer(&out));
  world->Destroy(go);
  Seconds(1);
  // The two opening lines were written at the start. The inner wait of 0.5 s would have ended
  // within the second, so destroying the owner dropped both levels.
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(world->routines().running(), 0u);
}

TEST_F(RoutineTest, StartByNameAndStopOne) {
  Journal().clear();
  platform::RoutineId id = probe->StartRoutine("Wait", 1.0f);
  EXPECT_TRUE(world->routines().IsRunning(id));
  probe->StopRoutine(id);
  EXPECT_FALSE(world->routines().IsRunning(id));
  // The argument may also be text, which is read as the number the routine takes.
  probe->StartRoutine("Wait", std::string("0.5"));
  Seconds(0.5);
  // Two beginnings but one end: the stopped routine had begun before it was stopped.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"probe:Wait begins", "probe:Wait begins",
                                                 "probe:Wait ends"}));
  EXPECT_FALSE(probe->StartRoutine("Ping"));
}

Routine StopsItself(TestProbe* p, bool* after, bool* later) {
  // Stops the very routine that is making this call, so the body cannot be cut off here; it goes
  // on to its next wait and is not resumed after it.
  p->StopAllRoutines();
  *after = true;  // runs on to its next wait
  co_await platform::NextFrame();
  *later = true;
}

TEST_F(RoutineTest, RoutineStoppedWhileRunningEndsAtItsNextWait) {
  bool after = false, later = false;
  probe->StartRoutine(StopsItself(probe, &after, &later));
  Frames(2);
  EXPECT_TRUE(after);
  EXPECT_FALSE(later);
}

Routine MarkWhenTrue(bool* done) {
  // The condition holds from the start, yet the wait does not complete on the spot.
  co_await platform::Until([] { return true; });
  *done = true;
}

TEST_F(RoutineTest, UntilWaitsAFrameEvenWhenItsConditionAlreadyHolds) {
  bool done = false;
  probe->StartRoutine(MarkWhenTrue(&done));
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, ARoutineByNameThatDoesNotStartGivesNoIdToStop) {
  const platform::RoutineId first = probe->StartRoutine("Wait", 1.0f);
  ASSERT_TRUE(first);
  const platform::RoutineId failed = probe->StartRoutine("Wait", std::string("soon"));
  EXPECT_FALSE(failed) << "a bad argument starts nothing";
  // The id of a failed start reads as false. Stopping it must not be taken for the routine started
  // just before, nor for all of them.
  probe->StopRoutine(failed);
  EXPECT_TRUE(world->routines().IsRunning(first)) << "stopping nothing stops nothing";
  Seconds(1);
  EXPECT_EQ(Journal().back(), "probe:Wait ends");
}

}  // namespace
}  // namespace stunt::test
