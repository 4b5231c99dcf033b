// SpinLoad: the draw and the turn by rand1 x rand2.
#include "course/SpinLoad.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

STUNT_REGISTER_COMPONENT(SpinLoad, "SpinLoad")

void SpinLoad::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("active", active);
  v("rand1", rand1);
  v("rand2", rand2);
}

void SpinLoad::OnFrame() {
  if (!active) return;
  platform::Random& random = world().services().random;
  // Range's upper end is excluded: each draw is -1 or 0.
  auto draw = [&random] { return static_cast<float>(random.Range(-1, 1)); };
  rand1 = {draw(), draw(), draw()};
  rand2 = {draw(), draw(), draw()};
  transform().Rotate(glm::cross(rand1, rand2));
}
