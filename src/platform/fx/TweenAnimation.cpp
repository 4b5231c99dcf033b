// TweenAnimation: builds its tween from the fields.
#include "platform/fx/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Builds one tween from the component's fields and steers it through a kept handle. Each control
// except Pause goes through Ensure, which makes the tween on first need and otherwise returns at
// once, so OnStart and early calls can come in either order. As the tween outlives its completion,
// fields changed after it was made have no effect on it while it stays active.
STUNT_REGISTER_COMPONENT(TweenAnimation, "TweenAnimation")

const EnumInfo& DescribeEnum(TweenAnimationKind*) {
  static const EnumInfo info{"TweenAnimationKind",
                             {{"Move", 0},
                              {"LocalMove", 1},
                              {"Rotate", 2},
                              {"LocalRotate", 3},
                              {"Scale", 4},
                              {"AnchoredMove", 5},
                              {"Fade", 6},
                              {"Fill", 7}}};
  return info;
}

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
  t.Method("Play", &TweenAnimation::Play);
  t.Method("Pause", &TweenAnimation::Pause);
  t.Method("Rewind", &TweenAnimation::Rewind);
  t.Method("Restart", &TweenAnimation::Restart);
}

void TweenAnimation::Reflect(FieldVisitor& v) {
  v("kind", kind);
  v("useFrom", useFrom);
  v("from", from);
  v("to", to);
  v("duration", duration);
  v("ease", ease);
  v("delay", delay);
  v("loops", loops);
  v("loopType", loopType);
  v("autoplay", autoplay);
  v("realTime", realTime);
}

void TweenAnimation::OnStart() {
  // An earlier Play or Rewind may already have made the tween; its state then wins over autoplay.
  if (!tween_.IsActive()) Ensure(autoplay);
}

void TweenAnimation::OnDestroy() {
  // The tween is not killed on completion, so it has to be ended here with its component.
  tween_.Kill();
}

bool TweenAnimation::Ensure(bool play) {
  if (tween_.IsActive()) return true;
  TweenSystem& tweens = world().System<TweenSystem>();
  Transform& t = transform();
  GameObject& go = gameObject();
  // Starts as an inactive handle. A case that lacks its component leaves it so, which the check
  // after the switch reports.
  Tween made;
  switch (kind) {
    case TweenAnimationKind::Move:
      made = tweens.Move(t, to, duration);
      break;
    case TweenAnimationKind::LocalMove:
      made = tweens.LocalMove(t, to, duration);
      break;
    case TweenAnimationKind::Rotate:
      made = tweens.Rotate(t, to, duration);
      break;
    case TweenAnimationKind::LocalRotate:
      made = tweens.LocalRotate(t, to, duration);
      break;
    case TweenAnimationKind::Scale:
      made = tweens.Scale(t, to, duration);
      break;
    case TweenAnimationKind::AnchoredMove:
      if (auto* r = go.GetComponent<RectTransform>()) made = tweens.AnchoredMove(*r, to, duration);
      break;
    case TweenAnimationKind::Fade:
      // The canvas group comes first, so a graphic on the same object is faded directly only
      // without one.
      if (auto* g = go.GetComponent<CanvasGroup>()) {
        made = tweens.Fade(*g, to.x, duration);
      } else if (auto* gr = go.GetComponent<Graphic>()) {
        made = tweens.Fade(*gr, to.x, duration);
      }
      break;
    case TweenAnimationKind::Fill:
      if (auto* i = go.GetComponent<Image>()) made = tweens.Fill(*i, to.x, duration);
      break;
  }
  if (!made.IsActive()) {
    Log::Error("TweenAnimation on ", go.path(), ": the object has nothing to ",
               DescribeEnum(static_cast<TweenAnimationKind*>(nullptr)).NameOf(int(kind))
                   ? *DescribeEnum(static_cast<TweenAnimationKind*>(nullptr)).NameOf(int(kind))
                   : "tween");
    return false;
  }
  // Without auto-kill the handle stays active after the end, so Rewind and Restart reuse the same
  // tween. Euler mode interpolates the angles, so going from 0 to 360 makes a full turn.
  made.SetEase(ease)
      .SetDelay(delay)
      .SetLoops(loops, loopType)
      .SetRealTime(realTime)
      .SetAutoKill(false)
      .SetRotateMode(RotateMode::Euler);
  if (useFrom) made.From(from);
  // Pausing right after creation keeps the tween waiting until Play or Restart.
  if (!play) made.Pause();
  tween_ = made;
  return true;
}

void TweenAnimation::Play() {
  // A tween made just now already runs; the call matters for one that was paused.
  if (Ensure(true)) tween_.Play();
}

void TweenAnimation::Pause() {
  tween_.Pause();
}

void TweenAnimation::Rewind() {
  // If the tween has to be made first, it is made paused, so rewinding does not set off the
  // animation.
  if (Ensure(false)) tween_.Rewind();
}

void TweenAnimation::Restart() {
  if (Ensure(true)) tween_.Restart();
}

}  // namespace platform
