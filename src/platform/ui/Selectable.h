// Selectable: the base of canvas elements that take the pointer (buttons, dropdowns, virtual
// buttons). The UI system sends a press to the nearest selectable above the top-most graphic
// under the pointer, and a click when the release lands on the same one.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class Selectable : public Component {
  STUNT_COMPONENT(Selectable, Component)

 public:
  void Reflect(FieldVisitor& v) override;

  bool interactable = true;

  /// Interactable itself, active, and no canvas group above forbids it.
  bool IsInteractable() const;

  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}
};

}  // namespace platform
