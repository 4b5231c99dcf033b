// Waypoint: a route marker that is drawn while a course is authored and hidden in play.
#pragma once

#include "platform/core/Component.h"

class Waypoint : public platform::Component {
  STUNT_COMPONENT(Waypoint, platform::Component)

 public:
  /// Switches the object's renderer off, if it has one.
  void OnStart() override;
};
