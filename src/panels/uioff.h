// uioff: a list of a screen's UI buttons kept on the screen's object; it changes nothing when
// switched on or off.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class uioff : public platform::Component {
  STUNT_COMPONENT(uioff, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;

  std::vector<platform::Ref<platform::GameObject>> uibuttons;
};
