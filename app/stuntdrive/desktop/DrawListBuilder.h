// DrawListBuilder: turns the world's render and UI components into this frame's draw list —
// the current camera, the sky and its light, the first directional light (the sun) and the
// nearest lamps and headlights, fog, every drawn mesh the camera or the sun's shadow map can see
// (or the blob shadows), the particles in view, then the canvas graphics in drawing order.
#pragma once

#include "desktop/DrawList.h"

namespace platform {
class World;
}

namespace app {

class DrawListBuilder {
 public:
  /// With the sun's shadow map, meshes are marked as its casters; without, objects with a
  /// BlobShadow get their patch on the ground.
  void SetShadowMap(bool on) { shadowMap_ = on; }

  /// Fills `out` (cleared first) for a screen of `width` x `height` pixels.
  void Build(platform::World& world, int width, int height, DrawList& out);

 private:
  bool shadowMap_ = true;
};

}  // namespace app
