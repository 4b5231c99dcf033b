// Waypoint: hides its marker.
#include "race/Waypoint.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

// Turns off the MeshRenderer when play starts; the object itself stays active.
STUNT_REGISTER_COMPONENT(Waypoint, "Waypoint")

void Waypoint::OnStart() {
  if (auto* renderer = GetComponent<platform::MeshRenderer>()) renderer->SetEnabled(false);
}
