// ReplayPuppet: a car that is only seen — copies of the mesh renderers of a drivable car under
// an object of its own, with no body, collider or controller, so that it can be put anywhere
// without touching the course. Replays and ghosts move puppets along recorded poses. A puppet
// is built once, when its scene first needs it, and then moved.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class ReplayPuppet {
 public:
  /// Fills `root` (emptied first) with copies of the meshes that `car` shows, at the same
  /// places relative to the car; with `material`, every copy wears it instead of its own.
  /// False when `car` has no mesh to copy.
  static bool Build(platform::GameObject& root, const platform::GameObject& car,
                    const platform::MaterialRef* material = nullptr);
};
