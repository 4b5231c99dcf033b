// Destroy: a short-lived effect object that removes itself 2 s after it starts.
#pragma once

#include "platform/core/Component.h"

class Destroy : public platform::Component {
  STUNT_COMPONENT(Destroy, platform::Component)

 public:
  void OnStart() override;
};
