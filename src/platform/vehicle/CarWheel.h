// CarWheel: one wheel of a drivable car — its visual object (a child of the car, placed at the
// wheel's centre at rest), what the wheel does, and how its model is turned now: rolled about
// its axle by the distance the wheel has rolled over the ground, and steered about the car's up
// axis by the car's steering.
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

  /// Degrees rolled about the axle (growing while the car rolls forwards, 0..360).
  float spin = 0;
  /// Degrees steered, positive to the right (0 on wheels that do not steer).
  float steerAngle = 0;

  void Reflect(FieldVisitor& v) {
    v("model", model);
    v("radius", radius);
    v("steer", steer);
    v("drive", drive);
    v("handbrake", handbrake);
    v.Runtime("spin", spin);
    v.Runtime("steerAngle", steerAngle);
  }
};

}  // namespace platform
