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
  transform().SetEulerAngles(transform().eulerAngles() + spinSpeeds * world().time().deltaTime());
}
