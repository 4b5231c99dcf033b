// AnimatorSpeedController: the speed setting.
#include "course/AnimatorSpeedController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

// Applies the speed setting to the object's animator once, at start. Without an animator it logs
// an error and stops there. Changing speed later does not reach the animator.
STUNT_REGISTER_COMPONENT(AnimatorSpeedController, "AnimatorSpeedController")

void AnimatorSpeedController::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("speed", speed);
  v("animator", animator);
}

void AnimatorSpeedController::OnStart() {
  animator = GetComponent<platform::Animator>();
  if (!animator) {
    platform::Log::Error("AnimatorSpeedController: ", gameObject().name(), " has no animator");
    return;
  }
  animator->speed = speed;
}
