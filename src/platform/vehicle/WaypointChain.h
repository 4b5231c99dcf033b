// WaypointChain: the route of the computer-driven racers — its child transforms, in order.
// A closed chain leads from the last waypoint back to the first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class WaypointChain : public Component {
  STUNT_COMPONENT(WaypointChain, Component)

  void Reflect(FieldVisitor& v) override;

  int count() const { return transform().childCount(); }
  /// Waypoint `index`, or null (with a log line) outside the chain.
  Transform* GetWaypoint(int index) const;
  Vector3 PositionOf(int index) const;
  /// Sum of the straight distances between consecutive waypoints from `index` to the last
  /// one; 0 from the last waypoint on (metres). The distances are kept until a waypoint or the
  /// chain moves.
  float PathLengthFrom(int index) const;
  /// The index after `index`, wrapping round on a closed chain; -1 past the end of an open one.
  int Next(int index) const;

  bool closed = true;

 private:
  /// Brings the distances between consecutive waypoints up to date when the waypoints or the
  /// chain moved since they were measured.
  void MeasureSteps() const;
  mutable std::vector<float> steps_;  // steps_[i]: waypoint i to waypoint i + 1
  mutable uint32_t measuredVersion_ = 0;
  mutable glm::mat4 measuredPose_{0};
};

}  // namespace platform
