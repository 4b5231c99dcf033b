// MagnetChangeDir_CS: a post that turns a gliding magnet object round: a magnet (tagged
// "Magnet") that reaches it heads for `magnetDirection` next.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class MagnetChangeDir_CS : public platform::Component {
  STUNT_COMPONENT(MagnetChangeDir_CS, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnTriggerEnter(platform::Collider& other) override;

  /// Where the magnet is sent (world position).
  platform::Vector3 magnetDirection{0, 0, 0};
};
