// ChaseCamera: damped follow of the target car, and the pivot switch.
#include "platform/vehicle/ChaseCamera.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/vehicle/CarController.h"

namespace platform {

// Moves the rig towards a point behind and above the target and turns it to face just above the
// car's origin. Snap takes that pose at once, while OnAfterFrame closes on it gradually; both get
// the place from DesiredPosition. The pivot is posed separately in local space, so changing it
// leaves the follow undisturbed.
STUNT_REGISTER_COMPONENT(ChaseCamera, "ChaseCamera")

void ChaseCamera::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("target", target_);
  v("pivot", pivot);
  v("distance", distance);
  v("height", height);
  v("lookHeight", lookHeight);
  v("positionDamping", positionDamping);
  v("rotationDamping", rotationDamping);
  v("fieldOfView", fieldOfView);
}

void ChaseCamera::OnStart() {
  if (!pivot && transform().childCount() > 0) pivot = &transform().GetChild(0)->gameObject();
  Snap();
}

void ChaseCamera::SetTarget(CarController* car) {
  target_ = car;
  Snap();
}

void ChaseCamera::SetPivot(const Vector3& p, const Quaternion& q) {
  GameObject* go = pivot.Get();
  if (!go) return;
  go->transform().SetLocalPosition(p);
  go->transform().SetLocalRotation(q);
}

Vector3 ChaseCamera::DesiredPosition(const Transform& car) const {
  Vector3 back = car.forward();
  // Flattened so that the rig keeps its distance and height when the car pitches on a slope.
  back.y = 0;
  // A car pointing straight up or down has no level heading, and normalizing a zero vector would
  // give NaN.
  if (glm::length(back) < 1e-4f) back = math::kForward;
  back = glm::normalize(back);
  return car.position() - back * distance + Vector3(0, height, 0);
}

void ChaseCamera::Snap() {
  CarController* car = target_.Get();
  if (!car) return;
  const Transform& t = car->transform();
  transform().SetPosition(DesiredPosition(t));
  transform().SetRotation(
      math::LookRotation(t.position() + Vector3(0, lookHeight, 0) - transform().position()));
}

void ChaseCamera::OnAfterFrame() {
  CarController* car = target_.Get();
  if (!car) return;
  const float dt = world().time().deltaTime();
  const Transform& t = car->transform();
  Transform& self = transform();
  // The share closed depends on elapsed time: with damping 6, a 1/60 s frame closes about 9.5% of
  // the gap and a 1/30 s frame about 18%, the same as two short ones.
  const float kp = 1 - std::exp(-positionDamping * dt);
  const float kr = 1 - std::exp(-rotationDamping * dt);
  self.SetPosition(glm::mix(self.position(), DesiredPosition(t), kp));
  const Quaternion look =
      math::LookRotation(t.position() + Vector3(0, lookHeight, 0) - self.position());
  self.SetRotation(glm::slerp(self.rotation(), look, kr));
}

}  // namespace platform
