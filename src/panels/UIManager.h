// UIManager: the menu panel holder of a screen. When it is switched off it hides its first
// menu panel. It is also where a screen's native ads are asked for once a native ad manager
// exists; until then it requests none.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class UIManager : public platform::Component {
  STUNT_COMPONENT(UIManager, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnDisable() override;

  platform::Ref<platform::GameObject> panelMenu1;
};
