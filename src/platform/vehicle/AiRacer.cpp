// AiRacer: waypoint following — steering, speed keeping and waypoint advance.
#include "platform/vehicle/AiRacer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/vehicle/CarController.h"

namespace platform {

// Drives the car on the same object along a waypoint chain by writing its inputs each physics
// step. Restart clears the progress, takes the car from the player and sets driving_, without
// which OnPhysicsStep does nothing. A step first moves on to the next waypoint if the current one
// is reached, then steers by the angle to it and picks throttle or brake. Running out of route or
// laps ends in Stop.
STUNT_REGISTER_COMPONENT(AiRacer, "AiRacer")

void AiRacer::Describe(TypeBuilder<AiRacer>& t) {
  t.Method("Restart", &AiRacer::Restart).Method("Stop", &AiRacer::Stop);
}

void AiRacer::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("waypoints", waypoints);
  v("targetSpeed", targetSpeed);
  v("reachDistance", reachDistance);
  v("laps", laps);
  v("autoStart", autoStart);
}

CarController* AiRacer::Car() const {
  return GetComponent<CarController>();
}

void AiRacer::OnStart() {
  if (!Car()) Log::Error("AiRacer on ", gameObject().name(), " has no CarController to drive");
  if (autoStart) Restart();
}

void AiRacer::Restart() {
  current_ = 0;
  lap_ = 0;
  finished_ = false;
  driving_ = true;
  if (CarController* car = Car()) {
    car->SetPlayerControl(false);
    car->SetExternallyControlled(true);
    // Stop leaves the handbrake on, so a new run has to release it.
    car->SetHandbrakeInput(0);
  }
}

void AiRacer::Stop() {
  driving_ = false;
  if (CarController* car = Car()) {
    car->SetThrottleInput(0);
    car->SetSteerInput(0);
    car->SetBrakeInput(0);  // a held brake would reverse once stopped
    car->SetHandbrakeInput(1);
  }
}

float AiRacer::RemainingDistance() const {
  const WaypointChain* chain = waypoints.Get();
  if (!chain || chain->count() == 0 || finished_) return 0;
  return glm::distance(transform().position(), chain->PositionOf(current_)) +
         chain->PathLengthFrom(current_);
}

void AiRacer::OnPhysicsStep() {
  if (!driving_) return;
  CarController* car = Car();
  const WaypointChain* chain = waypoints.Get();
  if (!car || !chain || chain->count() == 0) return;

  const Transform& self = transform();
  Vector3 toTarget = chain->PositionOf(current_) - self.position();
  toTarget.y = 0;
  if (glm::length(toTarget) < reachDistance) {
    const int next = chain->Next(current_);
    if (next == 0) ++lap_;
    // A negative index means an open chain has ended. With laps at 2, the second return to
    // waypoint 0 makes lap_ 2 and ends the run.
    if (next < 0 || (laps > 0 && lap_ >= laps)) {
      finished_ = true;
      Stop();
      return;
    }
    current_ = next;
    toTarget = chain->PositionOf(current_) - self.position();
    toTarget.y = 0;
  }
  // Angle to the target seen from the car, positive to the right (degrees).
  const Vector3 local = self.InverseTransformDirection(toTarget);
  const float angle = glm::degrees(std::atan2(local.x, local.z));
  // With a maxSteerAngle of 30, a target 15 degrees to the right gives 0.5.
  car->SetSteerInput(std::clamp(angle / std::max(car->maxSteerAngle, 1.0f), -1.0f, 1.0f));
  // For a targetSpeed of 80 this gives 80 straight ahead, 56 at 45 degrees and 32 from 90 degrees
  // on.
  const float wanted = targetSpeed * (1 - 0.6f * std::clamp(std::abs(angle) / 90, 0.0f, 1.0f));
  const float kmh = car->forwardSpeed();
  if (kmh < wanted) {
    car->SetThrottleInput(std::clamp((wanted - kmh) / 5, 0.2f, 1.0f));
    car->SetBrakeInput(0);
  } else {
    car->SetThrottleInput(0);
    // Up to 8 km/h too fast the car just coasts, so it does not flick between throttle and brake.
    car->SetBrakeInput(kmh > wanted + 8 ? 0.6f : 0);
  }
}

}  // namespace platform
