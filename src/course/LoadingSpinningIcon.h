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
  /// Works out the turns of one frame of `delta` seconds at the speeds now.
  void PrepareTurns(float delta);

  // The turns of a frame, kept while the frame time and the speeds stay the same: a steady
  // frame rate makes every frame's turn the same. What a coin reads every frame comes first,
  // close together.
  float turnDelta_ = -1;
  platform::Vector3 turnSpeeds_{0, 0, 0};
  bool turns_ = false;    // the step turns at all
  bool pitches_ = false;  // ... about x
  bool yaws_ = false;     // ... about the upright (a turn of 0 degrees is left out)
  bool rolls_ = false;    // ... about its forward axis
  // The yaw turn seen from the parent, kept while the parent's rotation and the step stay the
  // same (a coin's parent stands still).
  bool yawInParentKnown_ = false;
  platform::Quaternion parentTurn_{1, 0, 0, 0};
  platform::Quaternion yawInParent_{1, 0, 0, 0};
  platform::Quaternion rollTurn_{1, 0, 0, 0};
  platform::Quaternion yawTurn_{1, 0, 0, 0};
  platform::Vector3 turnStep_{0, 0, 0};
};
