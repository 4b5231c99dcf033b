// Destroy: the delayed removal.
#include "course/Destroy.h"

#include "platform/core/World.h"

STUNT_REGISTER_COMPONENT(Destroy, "Destroy")

namespace {
constexpr float kLifetime = 2;
}  // namespace

void Destroy::OnStart() {
  world().Destroy(&gameObject(), kLifetime);
}
