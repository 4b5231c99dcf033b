// ShadowMap: the sun's depth map — a depth texture drawn from the sun's side with the meshes
// that cast shadows, which the scene shader compares against to darken what the sun cannot see.
#pragma once

#include "desktop/DrawList.h"
#include "desktop/InstanceBatch.h"
#include "desktop/Meshes.h"
#include "desktop/Shader.h"

namespace app {

class ShadowMap {
 public:
  static constexpr int kSize = 2048;

  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool Build();
  /// Draws the casters of `list` into the map (leaves the framebuffer unbound).
  void Draw(const DrawList& list, Meshes& meshes);
  GLuint texture() const { return depth_; }

 private:
  Shader shader_;
  GLuint framebuffer_ = 0, depth_ = 0;
  GLint uViewProjection_ = -1;
  InstanceBatch casters_;
};

}  // namespace app
