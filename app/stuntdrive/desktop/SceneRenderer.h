// SceneRenderer: draws the 3D part of a draw list — lit, fogged primitive meshes.
#pragma once

#include "desktop/DrawList.h"
#include "desktop/Meshes.h"
#include "desktop/Shader.h"

namespace app {

class SceneRenderer {
 public:
  bool Build();
  /// Clears to the background and draws every mesh for a viewport of `width` x `height`.
  void Draw(const DrawList& list, int width, int height);

 private:
  Shader shader_;
  Meshes meshes_;
  GLint uModel_ = -1, uViewProjection_ = -1, uColor_ = -1, uLightDir_ = -1, uLightColor_ = -1,
        uAmbient_ = -1, uFogOn_ = -1, uFogColor_ = -1, uFogRange_ = -1, uCamera_ = -1;
};

}  // namespace app
