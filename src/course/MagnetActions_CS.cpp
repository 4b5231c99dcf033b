// MagnetActions_CS: the glide and the coins it takes.
#include "course/MagnetActions_CS.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

// Moves the magnet towards its target each frame and destroys the coins it touches.
STUNT_REGISTER_COMPONENT(MagnetActions_CS, "MagnetActions_CS")

namespace {
constexpr float kGlideRate = 1.5f;
constexpr float kSnap = 0.05f;
}  // namespace

void MagnetActions_CS::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("newPosition", newPosition);
}

void MagnetActions_CS::OnFrame() {
  const platform::Vector3 at = transform().position();
  // A share of the remaining way: a 0.02 s frame gives 0.03, so 10 m left becomes 9.7 m. The clamp
  // stops a long frame from overshooting.
  const float t = std::clamp(kGlideRate * world().time().deltaTime(), 0.0f, 1.0f);
  transform().SetPosition(at + (newPosition - at) * t);
  // Ends the glide, which would otherwise only creep closer.
  if (std::abs(transform().position().x - newPosition.x) < kSnap)
    transform().SetPosition(newPosition);
}

void MagnetActions_CS::OnTriggerEnter(platform::Collider& other) {
  if (other.CompareTag("Coin")) world().Destroy(&other.gameObject());
}
