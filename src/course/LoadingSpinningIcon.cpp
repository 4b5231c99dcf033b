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
  const platform::Quaternion yaw = glm::angleAxis(glm::radians(step.y), platform::math::kUp);
  const platform::Quaternion roll = glm::angleAxis(glm::radians(step.z), platform::math::kForward);
  t.SetRotation(yaw * t.rotation() * roll);
}
