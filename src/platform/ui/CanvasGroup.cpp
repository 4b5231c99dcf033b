// CanvasGroup: how groups combine down the hierarchy.
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

STUNT_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup")

void CanvasGroup::Reflect(FieldVisitor& v) {
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
  v("ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::Apply(const Effect& above) const {
  if (!enabled()) return above;
  Effect base = ignoreParentGroups ? Effect{} : above;
  base.alpha *= std::clamp(alpha, 0.0f, 1.0f);
  base.interactable = base.interactable && interactable;
  base.blocksRaycasts = base.blocksRaycasts && blocksRaycasts;
  return base;
}

CanvasGroup::Effect CanvasGroup::Allows(const GameObject& object) {
  // Walk up to the first group that ignores its parents; then fold from the top down.
  const CanvasGroup* chain[64];
  int n = 0;
  for (const Transform* t = &object.transform(); t && n < 64; t = t->parent()) {
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
      chain[n++] = g;
      if (g->ignoreParentGroups) break;
    }
  }
  Effect e;
  for (int i = n - 1; i >= 0; --i) e = chain[i]->Apply(e);
  return e;
}

}  // namespace platform
