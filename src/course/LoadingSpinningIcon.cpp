// LoadingSpinningIcon: the steady turn.
#include "course/LoadingSpinningIcon.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

STUNT_REGISTER_COMPONENT(LoadingSpinningIcon, "LoadingSpinningIcon")

void LoadingSpinningIcon::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("spinSpeeds", spinSpeeds);
}

void LoadingSpinningIcon::PrepareTurns(float delta) {
  turnDelta_ = delta;
  turnSpeeds_ = spinSpeeds;
  turnStep_ = spinSpeeds * delta;
  turns_ = turnStep_ != platform::Vector3(0, 0, 0);
  pitches_ = turnStep_.x != 0;
  yaws_ = turnStep_.y != 0;
  rolls_ = turnStep_.z != 0;
  yawTurn_ = glm::angleAxis(glm::radians(turnStep_.y), platform::math::kUp);
  rollTurn_ = glm::angleAxis(glm::radians(turnStep_.z), platform::math::kForward);
  yawInParentKnown_ = false;
}

void LoadingSpinningIcon::OnFrame() {
  const float delta = world().time().deltaTime();
  if (delta != turnDelta_ || spinSpeeds != turnSpeeds_) PrepareTurns(delta);
  if (!turns_) return;
  platform::Transform& t = transform();
  if (pitches_) {
    // A turn about x sits between the other two angles: only the angles themselves add up.
    t.SetEulerAngles(t.eulerAngles() + turnStep_);
    return;
  }
  // The rotation is yaw * pitch * roll: more yaw turns it about the world's upright (from the
  // left), more roll about its own forward axis (from the right), whichever angles it holds.
  platform::Quaternion q = t.localRotation();
  if (yaws_) {
    // Under a parent P: yaw * P * local * roll = P * (P^-1 * yaw * P) * local * roll.
    if (const platform::Transform* parent = t.parent()) {
      const platform::Quaternion p = parent->rotation();
      if (!yawInParentKnown_ || p != parentTurn_) {
        parentTurn_ = p;
        yawInParent_ = glm::inverse(p) * yawTurn_ * p;
        yawInParentKnown_ = true;
      }
      q = yawInParent_ * q;
    } else {
      q = yawTurn_ * q;
    }
  }
  if (rolls_) q = q * rollTurn_;
  t.SetLocalRotation(q);
}
