// SpinLoad: a nervous jitter for a loading mark: each frame a small random turn about its axes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class SpinLoad : public platform::Component {
  STUNT_COMPONENT(SpinLoad, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnFrame() override;

  bool active = false;
  /// The last draws: each component -1 or 0.
  platform::Vector3 rand1{0, 0, 0};
  platform::Vector3 rand2{0, 0, 0};
};
