// UIManager: the menu panel holder of a screen. On its first frame it asks the native ad manager
// of the screen for a native ad; when it is switched off it hides its first menu panel.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class UIManager : public platform::Component {
  STUNT_COMPONENT(UIManager, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;
  void OnDisable() override;

  platform::Ref<platform::GameObject> panelMenu1;
};
