// InactiveLook: the faded look of a button that can do nothing.
#include "panels/InactiveLook.h"

#include "platform/core/Log.h"

// Mirrors a button's interactable state in its look. OnStart finds the button and its canvas group
// and applies the first look; OnFrame then polls the button and calls Apply when the state has
// changed.
STUNT_REGISTER_COMPONENT(InactiveLook, "InactiveLook")

void InactiveLook::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("inactiveAlpha", inactiveAlpha);
  v("reason", reason);
  v("activeOnly", activeOnly);
}

void InactiveLook::OnStart() {
  button_ = gameObject().GetComponent<platform::Button>();
  if (!button_) {
    platform::Log::Error("InactiveLook ", gameObject().path(), ": no Button on the object");
    return;
  }
  platform::CanvasGroup* group = gameObject().GetComponent<platform::CanvasGroup>();
  group_ = group ? group : gameObject().AddComponent<platform::CanvasGroup>();
  // Applied at once, so the look is right without waiting for a frame.
  Apply(!button_->IsInteractable());
}

void InactiveLook::OnFrame() {
  const platform::Button* button = button_.Get();
  if (!button) return;
  const bool inactive = !button->IsInteractable();
  // Comparing with the last applied state avoids setting the alpha and toggling both objects on
  // every frame.
  if (!applied_ || inactive != inactive_) Apply(inactive);
}

void InactiveLook::Apply(bool inactive) {
  inactive_ = inactive;
  applied_ = true;
  if (platform::CanvasGroup* group = group_.Get()) group->alpha = inactive ? inactiveAlpha : 1;
  if (platform::GameObject* why = reason.Get()) why->SetActive(inactive);
  if (platform::GameObject* normal = activeOnly.Get()) normal->SetActive(!inactive);
}
