// MagnetActions_CS: a magnet object that glides towards `newPosition` and takes every coin it
// touches off the course. MagnetChangeDir_CS posts send it somewhere else.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class MagnetActions_CS : public platform::Component {
  STUNT_COMPONENT(MagnetActions_CS, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnFrame() override;
  void OnTriggerEnter(platform::Collider& other) override;

  /// Where the magnet is heading (world position).
  platform::Vector3 newPosition{0, 0, 0};
};
