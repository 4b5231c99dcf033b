// AnimationPlay: the replay loop.
#include "course/AnimationPlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/TweenAnimation.h"

STUNT_REGISTER_COMPONENT(AnimationPlay, "AnimationPlay")

void AnimationPlay::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("LoopDelay", LoopDelay);
}

void AnimationPlay::OnStart() {
  if (!GetComponent<platform::TweenAnimation>()) {
    platform::Log::Error("AnimationPlay: ", gameObject().name(), " has no tween animation");
    return;
  }
  StartRoutine(Replay());
}

platform::Routine AnimationPlay::Replay() {
  for (;;) {
    // A zero delay still waits a frame, so the loop never spins inside one.
    if (LoopDelay > 0) {
      co_await platform::Seconds(LoopDelay);
    } else {
      co_await platform::NextFrame();
    }
    // Looked up again each time: the tween may have been removed meanwhile.
    platform::TweenAnimation* tween = GetComponent<platform::TweenAnimation>();
    if (!tween) co_return;
    tween->Restart();
  }
}
