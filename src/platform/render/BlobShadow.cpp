// BlobShadow: a ray down to the ground.
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

// Keeps the enabled blob shadows in a shared list and works out, from one ray cast down, where a
// patch lies and how dark it is.
STUNT_REGISTER_COMPONENT(BlobShadow, "BlobShadow")

void BlobShadow::Reflect(FieldVisitor& v) {
  v("size", size);
  v("strength", strength);
  v("reach", reach);
}

const std::vector<BlobShadow*>& BlobShadow::Enabled() {
  return EnabledList<BlobShadow>::Items();
}

void BlobShadow::OnEnable() {
  EnabledList<BlobShadow>::Add(this, enabledSlot_);
}

void BlobShadow::OnDisable() {
  EnabledList<BlobShadow>::Remove(enabledSlot_);
}

bool BlobShadow::Place(Vector3& center, Vector3& across, Vector3& along, float& darkness) const {
  const Transform& t = transform();
  // Starting a metre up lets the ray meet ground level with the object's origin; `reach + 1` and
  // `distance - 1` below take that metre out again.
  const Vector3 from = t.position() + Vector3(0, 1, 0);
  const uint32_t mask = Physics::kDefaultRaycastLayers & ~(1u << gameObject().layer());
  RaycastHit hit;
  if (!Physics::RaycastForDrawing(from, {0, -1, 0}, reach + 1, mask, hit)) return false;
  const float height = std::max(0.0f, hit.distance - 1);
  // With strength 0.6 and reach 12, a height of 3 gives 0.6 * (1 - 0.25) = 0.45. The floor of 0.01
  // avoids dividing by a zero reach.
  darkness = std::clamp(strength * (1 - height / std::max(reach, 0.01f)), 0.0f, 1.0f);
  // The patch lies on the ground, turned with the object, a little wider the higher it is.
  const Vector3 n = glm::normalize(hit.normal);
  Vector3 forward = t.forward() - n * glm::dot(t.forward(), n);
  // An object pointing straight along the normal leaves nothing to normalise, so its right axis
  // gives the direction instead.
  if (glm::length(forward) < 1e-3f) forward = glm::cross(t.right(), n);
  forward = glm::normalize(forward);
  const Vector3 side = glm::cross(n, forward);
  const float grow = 1 + 0.05f * height;
  center = hit.point + n * 0.03f;
  across = side * (size.x * 0.5f * grow);
  along = forward * (size.y * 0.5f * grow);
  return darkness > 0.01f;
}

}  // namespace platform
