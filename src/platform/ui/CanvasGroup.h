// CanvasGroup: fades and gates a subtree of the canvas: alpha multiplies down the tree, and a
// group can make its subtree non-interactable or let the pointer pass through it.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component {
  STUNT_COMPONENT(CanvasGroup, Component)

 public:
  void Reflect(FieldVisitor& v) override;

  float alpha = 1;
  /// Buttons below take clicks (a non-interactable group still catches the pointer).
  bool interactable = true;
  /// Graphics below catch the pointer; false lets it through to what is underneath.
  bool blocksRaycasts = true;
  /// Groups further up do not apply to this subtree.
  bool ignoreParentGroups = false;

  /// What the groups on `object` and above it allow together.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Allows(const GameObject& object);
  /// Folds this group into the effect of the groups above it.
  Effect Apply(const Effect& above) const;
};

}  // namespace platform
