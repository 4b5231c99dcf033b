// UIManager: hiding the menu panel when switched off.
#include "panels/UIManager.h"

#include "ads/NativeAdmob.h"

// Requests a native ad at start if an ad manager is registered, and switches off `panelMenu1`,
// when assigned, as the component is disabled.
STUNT_REGISTER_COMPONENT(UIManager, "UIManager")

void UIManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("panelMenu1", panelMenu1);
}

void UIManager::OnStart() {
  if (NativeAdmob* native = NativeAdmob::instance.Get()) native->RequestingForNativeAAds();
}

void UIManager::OnDisable() {
  if (platform::GameObject* panel = panelMenu1.Get()) panel->SetActive(false);
}
