// AiRacer: a computer driver for the CarController on its object. It steers towards the
// current waypoint of its chain, holds `targetSpeed` (slower into sharp turns) and moves on to
// the next waypoint when it comes within `reachDistance`. It waits until Restart(), unless
// `autoStart` is set; while driving, the car is externally controlled.
#pragma once

#include "platform/core/Component.h"
#include "platform/vehicle/WaypointChain.h"

namespace platform {

class CarController;

class AiRacer : public Component {
  STUNT_COMPONENT(AiRacer, Component)

  static void Describe(TypeBuilder<AiRacer>& t);
  void Reflect(FieldVisitor& v) override;
  void OnStart() override;
  void OnPhysicsStep() override;

  /// Starts (again) from the first waypoint, lap 0.
  void Restart();
  /// Stops driving and brakes.
  void Stop();

  bool driving() const { return driving_; }
  int currentWaypoint() const { return current_; }
  /// Full laps driven (a closed chain counts one each time it passes its first waypoint again).
  int lap() const { return lap_; }
  /// Straight distance to the current waypoint plus the path from it to the last (metres).
  float RemainingDistance() const;
  /// The route is done (the last waypoint of an open chain, or `laps` laps).
  bool finished() const { return finished_; }

  Ref<WaypointChain> waypoints;
  /// km/h.
  float targetSpeed = 80;
  /// Metres.
  float reachDistance = 8;
  /// Laps to drive on a closed chain; 0 drives on for ever.
  int laps = 0;
  bool autoStart = false;

 private:
  CarController* Car() const;
  int current_ = 0;
  int lap_ = 0;
  bool driving_ = false;
  bool finished_ = false;
};

}  // namespace platform
