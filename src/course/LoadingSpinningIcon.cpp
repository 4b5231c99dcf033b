// LoadingSpinningIcon: the steady turn.
#include "course/LoadingSpinningIcon.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

STUNT_REGISTER_COMPONENT(LoadingSpinningIcon, "LoadingSpinningIcon")

void LoadingSpinningIcon::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("spinSpeeds", spinSpeeds);
}

void LoadingSpinningIcon::OnFrame() {
  const platform::Vector3 step = spinSpeeds * world().time().deltaTime();
  if (step == platform::Vector3(0, 0, 0)) return;
  platform::Transform& t = transform();
  if (step.x != 0) {
    // A turn about x sits between the other two angles: only the angles themselves add up.
    t.SetEulerAngles(t.eulerAngles() + step);
    return;
  }
  // The rotation is yaw * pitch * roll: more yaw turns it about the world's upright (from the
  // left), more roll about its own forward axis (from the right), whichever angles it holds.
  if (step != turnStep_) {
    turnStep_ = step;
    yawTurn_ = glm::angleAxis(glm::radians(step.y), platform::math::kUp);
    rollTurn_ = glm::angleAxis(glm::radians(step.z), platform::math::kForward);
    yawInParentKnown_ = false;
  }
  // Under a parent P: yaw * P * local * roll = P * (P^-1 * yaw * P) * local * roll.
  platform::Quaternion yaw = yawTurn_;
  if (const platform::Transform* parent = t.parent()) {
    const platform::Quaternion p = parent->rotation();
    if (!yawInParentKnown_ || p != parentTurn_) {
      parentTurn_ = p;
      yawInParent_ = glm::inverse(p) * yawTurn_ * p;
      yawInParentKnown_ = true;
    }
    yaw = yawInParent_;
  }
  t.SetLocalRotation(yaw * t.localRotation() * rollTurn_);
}
