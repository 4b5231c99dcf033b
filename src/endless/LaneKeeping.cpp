// LaneKeeping: the pushes of the lane keeping.
#include "endless/LaneKeeping.h"

#include "platform/core/Math.h"

// Works out the sideways push towards a lane and applies it to a rigid body together with grip,
// forward push and heading.
float LaneKeeping::LateralPush(float dx, float dt, float laneDelta, float laneDelta2, float sideAcc,
                               float sideAcc2) {
  // The outer band is tested first, so laneDelta must be the larger limit; otherwise the gentle
  // push is never reached.
  if (dx > laneDelta) return dt * sideAcc;
  if (dx < -laneDelta) return -dt * sideAcc;
  if (dx > laneDelta2) return dt * sideAcc2;
  if (dx < -laneDelta2) return -dt * sideAcc2;
  return 0;
}

void LaneKeeping::Push(platform::RigidBody& body, float lateral, float forward, float grip,
                       float rotCoeff, int direction, float dt) {
  const platform::Vector3 velocity = body.velocity();
  body.AddForce({lateral - dt * velocity.x * grip, 0, forward},
                platform::ForceMode::VelocityChange);
  body.MoveRotation(
      platform::math::LookRotation({velocity.x * rotCoeff, 0, static_cast<float>(direction)}));
}
