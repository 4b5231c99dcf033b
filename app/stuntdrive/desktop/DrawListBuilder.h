// DrawListBuilder: turns the world's render and UI components into this frame's draw list —
// the main camera, the first directional light, fog and ambient light, every drawn mesh, then
// the canvas graphics in drawing order.
#pragma once

#include "desktop/DrawList.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"

namespace platform {
class World;
}

namespace app {

class DrawListBuilder {
 public:
  /// Fills `out` (cleared first) for a screen of `width` x `height` pixels.
  void Build(platform::World& world, int width, int height, DrawList& out);

 private:
  platform::Ref<platform::Light> light_;  // found again only when it goes away
};

}  // namespace app
