// Camera shake, the coin collect animation and transform animation clips.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/Animation.h"
#include "platform/fx/Animator.h"
#include "platform/fx/CameraShaker.h"
#include "platform/fx/CollectAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

// Drives camera shakes, coin flights, animation clips and an animator through a world stepped
// frame by frame, and checks the poses, states and callbacks that result. Each test builds its
// objects in the fixture's world, sets the component's fields, starts the effect and then runs a
// counted number of frames. Sixty frames make one second, so the frame counts are worked out from
// the durations set just above them, and changing a duration means recounting the frames.
class EffectsTest : public WorldTest {
 protected:
  EffectsTest() : WorldTest(FixtureDir("ui")) {}
};

TEST_F(EffectsTest, ShakesMoveTheCameraAndLeaveNoDrift) {
  GameObject* rig = world->CreateObject("Rig");
  GameObject* cam = world->CreateObject("Camera", &rig->transform());
  cam->transform().SetLocalPosition({0, 1.5f, -4});
  cam->transform().SetLocalEulerAngles({10, 0, 0});
  // Read back from the transform rather than built from the Euler angles, so the exact comparison
  // after the shake has no conversion error in it.
  const Quaternion baseRotation = cam->transform().localRotation();
  auto* shaker = cam->AddComponent<CameraShaker>();
  shaker->ShakeOnce(1, 50, 0.1f, 0.1f, {1, 1, 1}, {10, 10, 10});
  float largest = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // The peak over ten frames is kept because a single frame's offset may happen to lie near
    // zero.
    largest =
        std::max(largest, glm::length(cam->transform().localPosition() - Vector3(0, 1.5f, -4)));
  }
  EXPECT_GT(largest, 0.05f) << "it shook";
  Frames(10);  // 0.1 s in and 0.1 s out are over
  EXPECT_EQ(shaker->shakeCount(), 0) << "a one-shot is removed when it ends";
  // Compared without a tolerance: the shaker has to put the base pose back exactly, since adding
  // and subtracting offsets could leave a rounding error behind.
  EXPECT_EQ(cam->transform().localPosition(), Vector3(0, 1.5f, -4));
  EXPECT_EQ(cam->transform().localRotation(), baseRotation);

  // A pose set by someone else during a shake becomes the new base.
  ShakeHandle sustained = shaker->StartShake(0.2f, 20, 0.1f, {1, 1, 1}, {0.3f, 0.3f, 0});
  // Without this the shake would be removed once it faded out, as the one-shot above was, and the
  // handle could not be asked for its state at the end.
  sustained.SetDeleteOnInactive(false);
  Frames(30);
  EXPECT_EQ(sustained.state(), ShakeState::Sustained);
  // Moved between two frames while the shake is still running. The last check expects exactly this
  // position, not the old base and not this position plus an offset.
  cam->transform().SetLocalPosition({0, 3, -8});
  Frames(1);
  sustained.StartFadeOut(0.5f);
  Seconds(1);
  EXPECT_EQ(sustained.state(), ShakeState::Inactive);
  EXPECT_TRUE(sustained.IsValid()) << "kept for later";
  EXPECT_EQ(shaker->shakeCount(), 1);
  EXPECT_EQ(cam->transform().localPosition(), Vector3(0, 3, -8));
}

TEST_F(EffectsTest, ShakesRepeatExactlyFromTheSameSeed) {
  std::vector<Vector3> runs[2];
  for (auto& run : runs) {
    auto w = MakeWorld(FixtureDir("ui"));
    // The new world is made while the old one still exists. The old one is then destroyed before
    // the fixture's pointer takes the new one, so the frames below step the new world.
    world.reset();
    world = std::move(w);
    auto* shaker = world->CreateObject("Camera")->AddComponent<CameraShaker>();
    shaker->seed = 9;
    // A fade-in of 0 and no fade-out keep the shake running through all 20 recorded frames.
    shaker->StartShake(1, 10, 0);
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      run.push_back(shaker->positionOffset());
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(EffectsTest, CollectAnimationFliesIconsToTheTargetAndReportsEachArrival) {
  GameObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
  GameObject* counter = world->CreateObject("Counter", &canvas->transform());
  auto* counterRect = counter->AddComponent<RectTransform>();
  counterRect->anchorMin = counterRect->anchorMax = {1, 1};
  counterRect->anchoredPosition = {-100, -50};  // (1180, 670) on the 1280 x 720 screen
  GameObject* flyer = world->CreateObject("Collect", &canvas->transform());
  auto* fly = flyer->AddComponent<CollectAnimation>();
  ASSERT_TRUE(fly->iconTemplate.Assign("CoinIcon"));
  fly->target = counterRect;
  // These three give the timeline: the spread takes 15 frames, the move 30, and each later icon
  // runs 6 frames behind the one before. Icons 0, 1 and 2 therefore arrive at frames 45, 51 and
  // 57, which is where the 15, 30 and 12 frames below come from.
  fly->spreadDuration = 0.25f;
  fly->moveDuration = 0.5f;
  fly->stagger = 0.1f;
  std::vector<int> arrivals;
  int ended = 0;
  fly->Play(
      3, {200, 100}, counterRect, fly->iconTemplate.Get(),
      [&arrivals](int i) { arrivals.push_back(i); }, [&ended] { ++ended; });
  EXPECT_EQ(fly->flying(), 3);
  Frames(15);  // the spread ends
  RectTransform* icon = flyer->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
  EXPECT_LE(glm::length(icon->screenPosition() - Vector2(200, 100)), fly->spread + 1e-3f);
  Frames(30);  // the first icon's 0.5 s move ends
  EXPECT_EQ(arrivals, std::vector<int>{0});
  Frames(12);
  EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(fly->flying(), 0);
  // Icons are hidden on arrival, not destroyed, so this pointer is still good and the next flight
  // can use them again.
  EXPECT_FALSE(icon->gameObject().activeSelf());
  fly->Play(2);  // reuses the icons
  // Building new icons for the second flight would make this 5.
  EXPECT_EQ(flyer->transform().childCount(), 3);
  Seconds(2);
  EXPECT_EQ(ended, 1) << "the per-call callback belonged to the first flight";
}

TEST_F(EffectsTest, AnimationClipsPoseTheirObjectsLinearly) {
  GameObject* truck = world->CreateObject("Truck");
  GameObject* deck = world->CreateObject("Deck", &truck->transform());
  auto* anim = truck->AddComponent<Animation>();
  AnimationClip clip;
  clip.name = "CarLoadAnim";
  // The path names the child to pose, and an empty path, as in the next curve, poses the object
  // that holds the component. The curves end at 1 s and 2 s, and the later one sets the clip's
  // length.
  clip.curves.push_back({"Deck", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {1, {-30, 0, 0}}}});
  clip.curves.push_back({"", AnimatedProperty::Position, {{0, {0, 0, 0}}, {2, {0, 0, 10}}}});
  anim->clips.push_back(clip);
  EXPECT_FALSE(anim->Play("Missing"));
  ASSERT_TRUE(anim->Play("CarLoadAnim"));
  Frames(30);
  // After 0.5 s the position is a quarter of the way along its 2 s curve, 10 * 0.25 = 2.5, and the
  // rotation is halfway along its 1 s curve, -30 * 0.5 = -15.
  EXPECT_NEAR(truck->transform().localPosition().z, 2.5f, 1e-4);
  EXPECT_NEAR(math::Angle(deck->transform().localRotation(), math::FromEuler({-15, 0, 0})), 0,
              1e-2);
  EXPECT_TRUE(anim->IsPlaying("CarLoadAnim"));
  Seconds(2);
  EXPECT_FALSE(anim->isPlaying()) << "wrap Once ends at the clip's length";
  EXPECT_NEAR(truck->transform().localPosition().z, 10, 1e-5);
}

TEST_F(EffectsTest, AnimatorStatesFollowTriggersBoolsAndClipEnds) {
  GameObject* go = world->CreateObject("Wings");
  auto* a = go->AddComponent<Animator>();
  AnimatorState idle, open, flap;
  idle.name = "Idle";
  open.name = "Open";
  open.clip.curves.push_back({"", AnimatedProperty::Scale, {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}}});
  // Taken when the clip ends, without a trigger or a bool.
  open.next = "Flap";
  flap.name = "Flap";
  flap.clip.wrapMode = WrapMode::Loop;
  a->states = {idle, open, flap};
  a->transitions.push_back({"Idle", "Open", "Fly", "", true});
  // An empty source state matches whichever state is current, so this one entry leads from Flap
  // back to Idle. It waits on a bool instead of a trigger.
  a->transitions.push_back({"", "Idle", "", "Landed", true});
  a->OnCreate();  // states were set after the component was made
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("Fly");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Open");
  a->speed = 2;
  // 15 frames are 0.25 s, which speed 2 turns into the clip's full 0.5 s.
  Frames(15);  // 0.5 s of clip at double speed
  EXPECT_EQ(a->currentState(), "Flap");
  a->SetBool("Landed", true);
  Frames(1);
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("Nope");
  EXPECT_TRUE(log.Contains("has no trigger Nope"));
}

}  // namespace
}  // namespace stunt::test
