// TestProbe: the journal and the reflected fields.
#include "support/TestProbe.h"

#include "platform/core/GameObject.h"

namespace stunt::test {

// Gives the engine's tests a component whose callbacks leave lines in one journal shared by the
// process, and whose methods and fields can be reached by name. The per-frame callbacks write
// there only when recordFrames is set.
const platform::EnumInfo& DescribeEnum(ProbeMode*) {
  static const platform::EnumInfo info{"ProbeMode", {{"Idle", 0}, {"Busy", 3}}};
  return info;
}

// The list outlives a single test, so earlier lines stay until a caller clears them.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void TestProbe::Describe(platform::TypeBuilder<TestProbe>& t) {
  t.Method("Ping", &TestProbe::Ping)
      .Method("Add", &TestProbe::Add)
      .Method("Say", &TestProbe::Say)
      .Method("Wait", &TestProbe::Wait);
}

void TestProbe::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("label", label);
  v("count", count);
  v("speed", speed);
  v("recordFrames", recordFrames);
  v("mode", mode);
  v("target", target);
  v("peer", peer);
  v("reward", reward);
  v("rewards", rewards);
  v("levels", levels);
  v("spawn", spawn);
  v.Runtime("frames", frames);
}

void TestProbe::OnFrame() {
  // Counted even when recordFrames is off, so a test can check stepping without filling the
  // journal.
  ++frames;
  if (recordFrames) Note("OnFrame");
}

void TestProbe::OnPhysicsStep() {
  ++physicsSteps;
  if (recordFrames) Note("OnPhysicsStep");
}

void TestProbe::OnAfterFrame() {
  if (recordFrames) Note("OnAfterFrame");
}

platform::Routine TestProbe::Wait(float seconds) {
  Note("Wait begins");
  // The routine suspends here, so the second line is written only after it resumes.
  co_await platform::Seconds(seconds);
  Note("Wait ends");
}

STUNT_REGISTER_COMPONENT(TestProbe, "TestProbe")

}  // namespace stunt::test
