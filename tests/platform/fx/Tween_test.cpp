// Tweens: reaching the end on the expected frame, easing curves, scaled and real time, loops,
// kills and the tween-animation component.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/TweenAnimation.h"
#include "platform/fx/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using namespace platform;

// Starts tweens on one target object and checks the value, the callback count and the handle after
// a counted number of frames. The tween system belongs to the world and steps its tweens as frames
// run, at 60 frames a second, so a one-second tween ends on frame 60. Handles outlive their tweens
// and can still be asked whether they are active. The last tests reach tweens through a component,
// which makes its tween when it starts and is then driven by method names.
class TweenTest : public WorldTest {
 protected:
  TweenTest() : WorldTest(FixtureDir("ui")) { go = world->CreateObject("Target"); }
  TweenSystem& tweens() { return world->System<TweenSystem>(); }
  GameObject* go;
};

TEST_F(TweenTest, LinearRotateReachesItsTargetAtOneSecondAndCompletesOnce) {
  int done = 0;
  Tween t =
      tweens().Rotate(go->transform(), {0, 90, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&done] {
        ++done;
      });
  Frames(30);
  EXPECT_NEAR(math::Angle(go->transform().rotation(), math::FromEuler({0, 45, 0})), 0, 0.01);
  Frames(29);
  EXPECT_EQ(done, 0) << "not before the 60th frame";
  // One frame short of the end, 90 / 60 = 1.5 degrees are still to go, which tells this frame
  // apart from the last.
  EXPECT_GT(math::Angle(go->transform().rotation(), math::FromEuler({0, 90, 0})), 1);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(math::Angle(go->transform().rotation(), math::FromEuler({0, 90, 0})), 0, 1e-3);
  EXPECT_FALSE(t.IsActive());
  // A further second would show a callback that fires again after the end.
  Frames(60);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, OutBounceScaleFollowsTheStandardCurve) {
  tweens().Scale(go->transform(), {2, 2, 2}, 1.0f).SetEase(Ease::OutBounce);
  Frames(30);  // t = 0.5
  // Out-bounce at 0.5 lies on the second arc (1/2.75 <= t < 2/2.75):
  //   u = 0.5 - 1.5/2.75 = -0.0454545;  7.5625 * u^2 + 0.75 = 0.015625 + 0.75 = 0.765625
  // so a scale from 1 to 2 reads 1 + 0.765625 = 1.765625.
  EXPECT_NEAR(go->transform().localScale().x, 1.765625f, 1e-4);
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBounce, 1.0f, 1.0f},
      {Ease::OutBack, 0.5f, 1.0876975f},  // 1 + 2.70158 * -0.125 + 1.70158 * 0.25
      {Ease::OutBounce, 0.2f, 0.3025f},   // 7.5625 * 0.04
  };
  // Calls the curve function directly, without a tween. InOutQuad at 0.25 is in its first half, 2
  // * 0.25^2 = 0.125. OutBounce at 0.2 is on the first arc, which ends at 1 / 2.75 = 0.3636, so
  // nothing is added to 7.5625 * t^2.
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
  }
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPausedAndScaledOnesWait) {
  GameObject* other = world->CreateObject("Other");
  tweens().Move(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetRealTime();
  tweens().Move(other->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  world->time().SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(go->transform().position().x, 5, 1e-3);
  // Exact, because a scaled tween must not move at all while the time scale is 0.
  EXPECT_EQ(other->transform().position().x, 0);
  world->time().SetTimeScale(0.5f);
  Frames(60);  // half a second of game time
  EXPECT_NEAR(other->transform().position().x, 5, 1e-3);
  // By now 90 frames of real time have passed, more than the tween's second, so it rests at its
  // end.
  EXPECT_NEAR(go->transform().position().x, 10, 1e-5);
}

TEST_F(TweenTest, DelaysLoopsAndYoyo) {
  auto* group = go->AddComponent<CanvasGroup>();
  group->alpha = 0;
  int done = 0;
  // The delay takes frames 1 to 30 and the three plays of 30 frames follow, so the end is at frame
  // 120. The delay counts once, before the first play. The checks fall at frame 45, halfway up, at
  // frame 75, halfway back down, and at frame 120.
  tweens()
      .Fade(*group, 1, 0.5f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f)
      .SetLoops(3, LoopType::Yoyo)
      .OnComplete([&done] { ++done; });
  Frames(30);
  EXPECT_NEAR(group->alpha, 0, 1e-4) << "still in its delay";
  Frames(15);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
  Frames(30);  // 0.25 s into the way back
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
  Frames(45);
  // One completion for the whole set of loops, not one for each play.
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(group->alpha, 1, 1e-6) << "three plays of a yoyo end at the far end";

  auto* image = go->AddComponent<Image>();
  image->SetFillAmount(0);
  Tween endless = tweens().Fill(*image, 1, 0.5f).SetLoops(-1).SetEase(Ease::Linear);
  // 0.75 s is one full play of 0.5 s and half of the next. With -1 loops the tween has no last
  // play, so it is still playing.
  Frames(45);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4) << "restarted from empty";
  EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, KillsByTargetAndDestroyedTargetsEndTweensWithoutCompletion) {
  GameObject* other = world->CreateObject("Other");
  int done = 0;
  tweens().Move(go->transform(), {1, 0, 0}, 1).OnComplete([&done] { ++done; });
  tweens().Scale(go->transform(), {2, 2, 2}, 1).OnComplete([&done] { ++done; });
  Tween kept = tweens().Move(other->transform(), {1, 0, 0}, 1);
  // Killing by object finds the tweens on its transform and returns how many there were. The one
  // on the other object is not counted, and neither callback runs.
  EXPECT_EQ(tweens().Kill(*go), 2);
  Tween completed = tweens().Move(go->transform(), {3, 0, 0}, 1).OnComplete([&done] { ++done; });
  // Passing true completes the tween first: the target jumps to x = 3 and the callback runs,
  // though no frame has passed.
  completed.Kill(true);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(go->transform().position().x, 3);
  world->Destroy(other);
  Frames(2);
  EXPECT_FALSE(kept.IsActive());
  EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(TweenTest, ATweenAnimationRewindsToItsStartPoseAndCanBeCalledByName) {
  // Set before the component starts, because with no start value given the tween begins from the
  // pose it finds: y runs from 2 to 12 and reads 2 + 10 * 0.5 = 7 after 30 frames.
  go->transform().SetLocalPosition({1, 2, 3});
  auto* anim = go->AddComponent<TweenAnimation>();
  anim->kind = TweenAnimationKind::LocalMove;
  anim->to = {1, 12, 3};
  anim->duration = 1;
  anim->ease = Ease::Linear;
  Frames(30);  // made when the component starts, in the first frame, and stepped in it
  EXPECT_NEAR(go->transform().localPosition().y, 7, 1e-3);
  EXPECT_TRUE(anim->Call("Rewind"));
  EXPECT_EQ(go->transform().localPosition(), Vector3(1, 2, 3));
  Frames(10);
  EXPECT_EQ(go->transform().localPosition(), Vector3(1, 2, 3)) << "rewound means paused";
  anim->Call("Play");
  Frames(60);
  EXPECT_NEAR(go->transform().localPosition().y, 12, 1e-4);
  // Kept so that it can be restarted by name, unlike the plain tween in the first test, whose
  // handle goes inactive at its end.
  EXPECT_TRUE(anim->tween().IsComplete()) << "kept after completing";
  anim->Call("Restart");
  Frames(15);
  // A quarter of the way from the start again: 2 + 10 * 0.25 = 4.5.
  EXPECT_NEAR(go->transform().localPosition().y, 4.5f, 1e-3);
  anim->Call("Pause");
  Frames(15);
  EXPECT_NEAR(go->transform().localPosition().y, 4.5f, 1e-3);
}

TEST_F(TweenTest, EulerRotationSpinsAWholeTurn) {
  auto* anim = go->AddComponent<TweenAnimation>();
  anim->kind = TweenAnimationKind::LocalRotate;
  anim->useFrom = true;
  anim->from = {0, 0, 0};
  // 0 and 360 degrees are the same orientation, so blending between two rotations would not turn
  // the object. The angles themselves have to be interpolated, which gives 360 * 0.25 = 90 after
  // 15 frames.
  anim->to = {0, 360, 0};
  anim->ease = Ease::Linear;
  Frames(15);
  EXPECT_NEAR(go->transform().localEulerAngles().y, 90, 1e-2);
}

}  // namespace
}  // namespace stunt::test
