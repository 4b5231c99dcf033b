// Autopilot: a driver for a CarController along a WaypointChain, at the speed each stretch of
// the route allows. Each waypoint has a speed (km/h): slower in bends and over crests, exactly
// what a jump needs on its run-up. The autopilot brakes in time for every slower waypoint ahead
// (at `brakingDeceleration`), keeps the speed with throttle and brake, and steers towards a
// point a little ahead on the route. A hold waypoint is a place to wait: the car stops there,
// and goes on only when the road at the next waypoint arrives while it stands waiting (a lifter
// deck that has just come down), so it never drives onto a deck about to leave.
//
// It lives on the route (a course's "Route" object, next to its WaypointChain) or on a car.
// Engage(car) takes the car over: the car becomes externally controlled and its player control
// goes off. If something else then sets the car's inputs (the finish line's handbrake, a reset
// button that hands control back), the autopilot lets go without touching the car again.
// After a teleport (a crash reset to a save point) it finds its place on the route again.
//
// Front ends and scenarios use it to drive a course unattended; it is not part of the game.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointChain.h"

namespace platform {

class Autopilot : public Component {
  STUNT_COMPONENT(Autopilot, Component)

 public:
  static void Describe(TypeBuilder<Autopilot>& t);
  void Reflect(FieldVisitor& v) override;
  void OnStart() override;
  void OnPhysicsStep() override;

  /// Takes over `target` (null: the `car` field, else the CarController on this object) and
  /// drives it from the nearest point of the route. False, with a log line, when there is no
  /// car or no route of at least two waypoints.
  bool Engage(CarController* target = nullptr);
  /// Stops driving: the car is braked to a stop with the handbrake and handed back (no longer
  /// externally controlled).
  void Disengage();

  bool engaged() const { return engaged_; }
  /// The car has come to the end of the route.
  bool finished() const { return finished_; }
  /// Waiting at a hold waypoint for the road ahead.
  bool holding() const { return holding_; }
  /// Something else took the car over and the autopilot let go.
  bool released() const { return released_; }
  /// The waypoint the car is driving towards.
  int currentWaypoint() const { return segment_ + 1; }
  /// The speed it aimed at in the last step (km/h).
  float targetSpeed() const { return target_; }
  /// The car being driven (null when none).
  CarController* driven() const { return driven_.Get(); }

  Ref<WaypointChain> route;
  Ref<CarController> car;
  /// Speed at each waypoint (km/h); waypoints past the end of the list use `defaultSpeed`.
  std::vector<float> speeds;
  /// Indices of the hold waypoints.
  std::vector<int> holds;
  float defaultSpeed = 60;
  /// Deceleration counted on when braking for a slower waypoint ahead (m/s²).
  float brakingDeceleration = 5;
  /// The steering aims at a point this far ahead: `lookAheadTime` seconds at the car's speed,
  /// at least `lookAheadMin` metres.
  float lookAheadMin = 6;
  float lookAheadTime = 0.5f;
  /// Never faster than this (km/h); 0 leaves only the car's own top speed.
  float maxSpeed = 0;
  bool autoEngage = false;

 private:
  void EngageByName() { Engage(nullptr); }
  void Localise(const Vector3& position);
  bool Advance(const Vector3& position, float& along);
  void UpdateHold(float distanceToNext, float kmh);
  bool RoadAt(const Vector3& waypoint) const;
  float SpeedAt(int index) const;
  float PlanSpeed(float along) const;
  float SteerInput(const Transform& self, float along, float kmh) const;
  void Write(CarController& c, float throttle, float brake, float handbrake, float steer);
  bool SomeoneElseDrives(const CarController& c) const;
  /// Brings the route's places and stretch lengths up to date when a waypoint or the route
  /// moved since they were taken.
  void MeasureRoute(const WaypointChain& chain);

  Ref<CarController> driven_;
  std::vector<char> isHold_;  // per waypoint, filled at Engage
  // The route as of the last measure: the waypoints' places, and from waypoint i to i + 1 the
  // distance over the ground (flat) and in space. A route stands still, so every step reads
  // them instead of walking the waypoints' transforms.
  std::vector<Vector3> points_;
  std::vector<float> flatLengths_;
  std::vector<float> lengths_;
  uint32_t measuredVersion_ = 0;
  glm::mat4 measuredPose_{0};
  int segment_ = 0;  // the car is between waypoints segment_ and segment_ + 1
  int holdAt_ = -1;  // the hold waypoint being watched
  bool sawNoRoad_ = false;
  bool holdOpen_ = false;
  float wheelbase_ = 2.6f;
  float target_ = 0;
  bool engaged_ = false;
  bool finished_ = false;
  bool holding_ = false;
  bool released_ = false;
  float lastThrottle_ = 0, lastBrake_ = 0, lastHandbrake_ = 0, lastSteer_ = 0;
};

}  // namespace platform
