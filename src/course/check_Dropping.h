// check_Dropping: an object of the 2D mini game that reloads the scene "Car2dGame" once it
// lands — when something tagged "Land" enters its trigger.
#pragma once

#include "platform/core/Component.h"

class check_Dropping : public platform::Component {
  STUNT_COMPONENT(check_Dropping, platform::Component)

 public:
  void OnTriggerEnter(platform::Collider& other) override;
};
