// WaypointChain: waypoint look-ups and path lengths.
#include "platform/vehicle/WaypointChain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// Treats the child transforms as an ordered route, giving out single waypoints and the path left
// from one of them. Leg distances are kept between calls, and PathLengthFrom has MeasureSteps
// refresh them before it sums.
STUNT_REGISTER_COMPONENT(WaypointChain, "WaypointChain")

void WaypointChain::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("closed", closed);
}

Transform* WaypointChain::GetWaypoint(int index) const {
  if (index < 0 || index >= count()) {
    Log::Error("Waypoint ", index, " is outside the chain ", gameObject().name(), " (", count(),
               " waypoints)");
    return nullptr;
  }
  return transform().children()[static_cast<size_t>(index)];
}

Vector3 WaypointChain::PositionOf(int index) const {
  const Transform* t = GetWaypoint(index);
  return t ? t->position() : transform().position();
}

void WaypointChain::MeasureSteps() const {
  const Transform& t = transform();
  const glm::mat4 pose = t.localToWorld();
  const size_t n = t.children().size();
  // n waypoints have n - 1 legs. The chain's own pose is compared as well, so moving or scaling
  // the whole chain forces a new measurement.
  if (steps_.size() + 1 == n && measuredVersion_ == t.childrenVersion() && measuredPose_ == pose) {
    return;
  }
  const auto& c = t.children();
  steps_.resize(n > 0 ? n - 1 : 0);
  for (size_t i = 0; i + 1 < n; ++i) {
    steps_[i] = glm::distance(c[i]->position(), c[i + 1]->position());
  }
  measuredVersion_ = t.childrenVersion();
  measuredPose_ = pose;
}

float WaypointChain::PathLengthFrom(int index) const {
  MeasureSteps();
  float total = 0;  // summed from `index` on, as the route is driven
  // With four waypoints, index 1 adds steps_[1] and steps_[2], and index 3 gives 0; a negative
  // index starts at 0. The leg closing the loop is not counted.
  for (size_t i = size_t(std::max(index, 0)); i < steps_.size(); ++i) total += steps_[i];
  return total;
}

int WaypointChain::Next(int index) const {
  if (count() == 0) return -1;
  if (index + 1 < count()) return index + 1;
  return closed ? 0 : -1;
}

}  // namespace platform
