// MagnetChangeDir_CS: the new heading.
#include "course/MagnetChangeDir_CS.h"

#include "course/MagnetActions_CS.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

// Overwrites the target of a magnet that touches this trigger.
STUNT_REGISTER_COMPONENT(MagnetChangeDir_CS, "MagnetChangeDir_CS")

void MagnetChangeDir_CS::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("magnetDirection", magnetDirection);
}

void MagnetChangeDir_CS::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("Magnet")) return;
  if (auto* magnet = other.gameObject().GetComponent<MagnetActions_CS>()) {
    // This is a world position, not a heading, so a post left at the default (0, 0, 0) aims the
    // magnet at the world origin.
    magnet->newPosition = magnetDirection;
  }
}
