// WaypointChain: waypoint look-ups and path lengths.
#include "platform/vehicle/WaypointChain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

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

float WaypointChain::PathLengthFrom(int index) const {
  const auto& c = transform().children();
  float total = 0;
  for (int i = std::max(index, 0); i + 1 < count(); ++i) {
    total += glm::distance(c[size_t(i)]->position(), c[size_t(i) + 1]->position());
  }
  return total;
}

int WaypointChain::Next(int index) const {
  if (count() == 0) return -1;
  if (index + 1 < count()) return index + 1;
  return closed ? 0 : -1;
}

}  // namespace platform
