// LaneKeeping: the force-based lane keeping that the player's car and the traffic cars share.
// A sideways push towards the lane's x — strong outside the outer band, gentle inside it, none
// in the inner band — less a grip term that damps sliding, and a forward push, all applied as
// velocity changes; the body turns slightly into its slide.
#pragma once

#include "platform/physics/RigidBody.h"

class LaneKeeping {
 public:
  LaneKeeping() = delete;

  /// The sideways velocity change for one step of `dt` with the lane `dx` metres away.
  static float LateralPush(float dx, float dt, float laneDelta, float laneDelta2, float sideAcc,
                           float sideAcc2);
  /// Applies (lateral push − dt × sideways velocity × grip, 0, forward push) as a velocity change
  /// and turns the body to face (sideways velocity × rotCoeff, 0, direction).
  static void Push(platform::RigidBody& body, float lateral, float forward, float grip,
                   float rotCoeff, int direction, float dt);
};
