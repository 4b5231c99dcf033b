// Selectable: interactability through the canvas groups above.
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

// Registers the component and decides whether it takes input, asking the canvas groups only once
// its own flag and active state allow it.
STUNT_REGISTER_COMPONENT(Selectable, "Selectable")

void Selectable::Reflect(FieldVisitor& v) {
  v("interactable", interactable);
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  return CanvasGroup::Allows(gameObject()).interactable;
}

}  // namespace platform
