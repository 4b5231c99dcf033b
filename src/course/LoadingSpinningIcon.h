// LoadingSpinningIcon: turns a loading icon steadily about its axes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class LoadingSpinningIcon : public platform::Component {
  STUNT_COMPONENT(LoadingSpinningIcon, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnFrame() override;

  /// Degrees per second about x, y and z.
  platform::Vector3 spinSpeeds{0, 0, 0};

 private:
  // The turns of the last frame's step, kept while the step stays the same.
  platform::Vector3 turnStep_{0, 0, 0};
  platform::Quaternion yawTurn_{1, 0, 0, 0};
  platform::Quaternion rollTurn_{1, 0, 0, 0};
  // The yaw turn seen from the parent, kept while the parent's rotation and the step stay the
  // same (a coin's parent stands still).
  platform::Quaternion parentTurn_{1, 0, 0, 0};
  platform::Quaternion yawInParent_{1, 0, 0, 0};
  bool yawInParentKnown_ = false;
};
