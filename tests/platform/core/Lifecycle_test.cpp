// The order of component callbacks: scene load, instantiation mid-frame, activation,
// deactivation, enabling and destruction.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/TestProbe.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using platform::GameObject;
using Lines = std::vector<std::string>;

/// Instantiates the "Pickup" template from its OnFrame on a chosen frame.
class SpawnOnFrame : public platform::Component {
  STUNT_COMPONENT(SpawnOnFrame, platform::Component)
  void OnFrame() override {
    // The equality test makes the spawn happen on one frame. The journal lines around the call
    // bracket the callbacks that Instantiate runs before it returns.
    if (world().time().frameCount() == spawnFrame) {
      Journal().push_back("spawner:Instantiate");
      spawned = world().Instantiate(*platform::Assets<platform::Template>::Find("Pickup"));
      Journal().push_back("spawner:Instantiated");
    }
  }
  int64_t spawnFrame = 2;
  GameObject* spawned = nullptr;
};
STUNT_REGISTER_COMPONENT(SpawnOnFrame, "SpawnOnFrame")

class LifecycleTest : public WorldTest {
 protected:
  // The journal is reached without the fixture, so lines from an earlier test could still be in
  // it; each test compares the full list and needs it empty at the start.
  LifecycleTest() { Journal().clear(); }
  // Gives null both for a path that names nothing and for an object without a probe. The tests
  // dereference the result at once, so the path must exist in the fixture's scene.
  TestProbe* Probe(const char* path) {
    GameObject* go = world->FindByPath(path);
    return go ? go->GetComponent<TestProbe>() : nullptr;
  }
};

TEST_F(LifecycleTest, SceneLoadCreatesEnablesThenStartsBeforeTheFirstFrame) {
  ASSERT_TRUE(world->LoadScene("First"));
  EXPECT_TRUE(Journal().empty()) << "a load waits for the next frame";
  Frames(1);
  // OnCreate and OnEnable run as a pair for one object before the next object gets its pair; the
  // OnStart calls come after the last pair. Hidden is inactive in the scene, so it has no lines
  // here.
  EXPECT_EQ(Journal(), (Lines{"root:OnCreate", "root:OnEnable", "child:OnCreate", "child:OnEnable",
                              "pickup1:OnCreate", "pickup1:OnEnable", "root:OnStart",
                              "child:OnStart", "pickup1:OnStart"}));
  // The frame that performs the load also runs OnFrame for the new objects. It leaves no journal
  // line because recordFrames is off, so the counter is read instead.
  EXPECT_EQ(Probe("/Root")->frames, 1);
  EXPECT_EQ(Probe("/Root/Hidden")->frames, 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(LifecycleTest, OneFrameRunsPhysicsThenFrameThenAfterFrame) {
  GameObject* go = world->CreateObject("Solo");
  auto* p = go->AddComponent<TestProbe>();
  p->recordFrames = true;
  // AddComponent on an active object runs both callbacks before it returns, so they carry the
  // default label. The label set below shows up in later lines only.
  EXPECT_EQ(Journal(), (Lines{"probe:OnCreate", "probe:OnEnable"}));
  p->label = "solo";
  Journal().clear();
  Frames(1);  // 1/60 s < 0.02 s: no physics step yet
  // OnStart is held back until the first frame and runs just ahead of that frame's OnFrame.
  EXPECT_EQ(Journal(), (Lines{"solo:OnStart", "solo:OnFrame", "solo:OnAfterFrame"}));
  Journal().clear();
  Frames(1);  // 2/60 s holds one step
  // Two frames add up to 0.0333 s, enough for one step of 0.02 s with 0.0133 s carried over.
  EXPECT_EQ(Journal(), (Lines{"solo:OnPhysicsStep", "solo:OnFrame", "solo:OnAfterFrame"}));
  Journal().clear();
  // Deactivation journals OnDisable at once, and Destroy waits for the end of the frame. The
  // object is already disabled by then, so OnDisable is not repeated and neither OnFrame nor
  // OnAfterFrame runs.
  go->SetActive(false);
  world->Destroy(go);
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"solo:OnDisable", "solo:OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectInstantiatedMidFrameStartsOnTheNextFrame) {
  GameObject* go = world->CreateObject("Spawner");
  auto* spawner = go->AddComponent<SpawnOnFrame>();
  // The count is 1 in the first frame and 2 in the second, so the spawn falls in the second.
  Frames(2);
  EXPECT_EQ(Journal(), (Lines{"spawner:Instantiate", "pickup:OnCreate", "pickup:OnEnable",
                              "spawner:Instantiated"}));
  ASSERT_NE(spawner->spawned, nullptr);
  auto* p = spawner->spawned->GetComponent<TestProbe>();
  // The new object is awake but gets no OnFrame in the frame that made it; OnStart and the first
  // OnFrame both come one frame later.
  EXPECT_EQ(p->frames, 0);
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"pickup:OnStart"}));
  EXPECT_EQ(p->frames, 1);
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndFirstActivationCreates) {
  world->LoadScene("First");
  Frames(1);
  Journal().clear();
  GameObject* root = world->FindByPath("/Root");
  root->SetActive(false);
  // Hidden sits under Root too, but it was never active, so there is nothing to disable and it
  // leaves no line.
  EXPECT_EQ(Journal(), (Lines{"root:OnDisable", "child:OnDisable"}));
  Journal().clear();
  // Sets the object's own flag only. Its OnCreate waits until the whole chain of parents is
  // active, which happens when Root comes back below.
  world->FindByPath("/Root/Hidden")->SetActive(true);  // parent still inactive
  EXPECT_TRUE(Journal().empty());
  root->SetActive(true);
  // Root and Child were created before and are just enabled again, while Hidden gets its first
  // OnCreate here.
  EXPECT_EQ(Journal(),
            (Lines{"root:OnEnable", "child:OnEnable", "hidden:OnCreate", "hidden:OnEnable"}));
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"hidden:OnStart"})) << "only the new one starts";
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
  GameObject* go = world->CreateObject("Off");
  // Adding the probe to an inactive object holds OnCreate back, which leaves time to set the label
  // and disable the component before the first callback.
  go->SetActive(false);
  auto* p = go->AddComponent<TestProbe>();
  p->label = "off";
  p->SetEnabled(false);
  go->SetActive(true);
  Frames(2);
  // Activating the object creates the component even though it is disabled; OnEnable, OnStart and
  // OnFrame stay away for both frames.
  EXPECT_EQ(Journal(), (Lines{"off:OnCreate"}));
  EXPECT_EQ(p->frames, 0);
  p->SetEnabled(true);
  Frames(1);
  // OnEnable runs inside SetEnabled, and the delayed OnStart runs in the next frame, followed by
  // the first OnFrame.
  EXPECT_EQ(Journal(), (Lines{"off:OnCreate", "off:OnEnable", "off:OnStart"}));
  EXPECT_EQ(p->frames, 1);
}

TEST_F(LifecycleTest, RefReadsNullOnlyAfterTheEndOfTheFrameOfDestroy) {
  GameObject* go = world->CreateObject("Doomed");
  auto* p = go->AddComponent<TestProbe>();
  platform::Ref<GameObject> ref(go);
  platform::Ref<TestProbe> comp(p);
  world->Destroy(go);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(world->Find("Doomed"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject* go = world->CreateObject("Later");
  platform::Ref<GameObject> ref(go);
  world->Destroy(go, 0.5f);
  // At 1/60 s a frame, 29 frames make 0.483 s and the thirtieth reaches 0.5 s.
  Frames(29);
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = world->CreateObject("Keep");
  auto* p = go->AddComponent<TestProbe>();
  world->Destroy(p);
  Frames(1);
  EXPECT_EQ(go->GetComponent<TestProbe>(), nullptr);
  // The component lives until the end of the frame, so it still gets its OnStart before OnDisable
  // and OnDestroy.
  EXPECT_EQ(Journal(), (Lines{"probe:OnCreate", "probe:OnEnable", "probe:OnStart",
                              "probe:OnDisable", "probe:OnDestroy"}));
  EXPECT_EQ(world->Find("Keep"), go);
}

TEST_F(LifecycleTest, ARefToADestroyedObjectStaysNullWhenItsSlotIsReused) {
  GameObject* go = world->CreateObject("Old");
  platform::Ref<GameObject> ref(go);
  world->Destroy(go);
  Frames(1);
  ASSERT_FALSE(ref);
  // The handle table hands the freed slot out again; the old handle must not see the newcomer.
  std::vector<GameObject*> newcomers;
  // Several objects are made so that a reused slot is likely to be among them, whichever free slot
  // is handed out first.
  for (int i = 0; i < 8; ++i) newcomers.push_back(world->CreateObject("New"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

/// Journals its OnFrame, a call scheduled by name and a routine waiting for the next frame.
class FrameOrderProbe : public platform::Component {
  STUNT_COMPONENT(FrameOrderProbe, platform::Component)
 public:
  // Schedule looks the method up by this name, so the text here must match the one passed in the
  // test.
  static void Describe(platform::TypeBuilder<FrameOrderProbe>& t) {
    t.Method("Scheduled", &FrameOrderProbe::Scheduled);
  }
  void OnFrame() override { Journal().push_back("OnFrame"); }
  void OnAfterFrame() override { Journal().push_back("OnAfterFrame"); }
  void Scheduled() { Journal().push_back("scheduled call"); }
  // Runs up to the first wait inside StartRoutine, so it journals nothing then. The next frame
  // resumes it after OnFrame, and the second wait carries it past OnAfterFrame of that same frame.
  platform::Routine Waiter() {
    co_await platform::NextFrame();
    Journal().push_back("routine");
    co_await platform::EndOfFrame();
    Journal().push_back("end of frame");
  }
};
STUNT_REGISTER_COMPONENT(FrameOrderProbe, "FrameOrderProbe")

TEST_F(LifecycleTest, ScheduledCallsThenRoutinesRunAfterOnFrameAndBeforeOnAfterFrame) {
  auto* p = world->CreateObject("Order")->AddComponent<FrameOrderProbe>();
  Frames(1);
  p->Schedule("Scheduled", 0);
  p->StartRoutine(p->Waiter());
  Journal().clear();
  Frames(1);
  EXPECT_EQ(Journal(),
            (Lines{"OnFrame", "scheduled call", "routine", "OnAfterFrame", "end of frame"}));
}

TEST_F(LifecycleTest, AHugeTimeScaleRunsNoMorePhysicsStepsThanTheLongestFrame) {
  auto* p = world->CreateObject("Solo")->AddComponent<TestProbe>();
  // Leaves 1/60 s towards the next physics step, which counts in the total below.
  Frames(1);
  world->time().SetTimeScale(100);
  const int before = p->physicsSteps;
  world->Tick(1.0f);  // 1/3 s of frame at 100x would be 1,667 steps of 0.02 s
  // The 0.0167 s carried over plus the capped 0.3333 s make 0.35 s, which holds 17 steps of 0.02 s
  // and leaves 0.01 s.
  EXPECT_EQ(p->physicsSteps - before, 17);
  world->time().SetTimeScale(1);
  const int atNormalSpeed = p->physicsSteps;
  Frames(60);
  // Sixty frames add 1 s to the 0.01 s left over: 50 steps. Time kept back from the huge frame
  // would show as extra steps here.
  EXPECT_EQ(p->physicsSteps - atNormalSpeed, 50) << "the capped frame leaves no backlog";
}

}  // namespace
}  // namespace stunt::test
