// CarWheel: one wheel of a drivable car — its visual object (a child of the car, placed at the
// wheel's centre at rest) and what the wheel does.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace platform {

struct CarWheel {
  /// The wheel's model; its local position at start is the wheel's centre at rest.
  Ref<GameObject> model;
  /// Metres.
  float radius = 0.35f;
  bool steer = false;
  bool drive = false;
  /// Braked by the handbrake (the rear wheels).
  bool handbrake = false;

  void Reflect(FieldVisitor& v) {
    v("model", model);
    v("radius", radius);
    v("steer", steer);
    v("drive", drive);
    v("handbrake", handbrake);
  }
};

}  // namespace platform
