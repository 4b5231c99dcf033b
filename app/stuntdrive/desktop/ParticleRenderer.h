// ParticleRenderer: every particle of a draw list as a soft round sprite facing the camera, all
// of them in one buffer upload and one draw call per frame, blended with premultiplied alpha
// so that dust veils what lies behind it while flames and sparks still shine, and never hiding
// each other from the depth buffer. The blob shadows go the same way before them: soft dark
// patches on the ground.
#pragma once

#include <vector>

#include "desktop/DrawList.h"
#include "desktop/Shader.h"

namespace app {

class ParticleRenderer {
 public:
  ParticleRenderer() = default;
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  bool Build();
  /// Draws over the scene already in the colour and depth buffers.
  void Draw(const DrawList& list);
  void DrawBlobs(const DrawList& list);

 private:
  struct Vertex {
    float x, y, z;  // the particle's centre
    float u, v;     // the corner, -1..1
    float size;
    float r, g, b, a;
  };
  Shader shader_;
  GLuint vao_ = 0, vbo_ = 0;
  void Submit(const DrawList& list, const glm::vec3& right, const glm::vec3& up, bool shade);

  GLint uViewProjection_ = -1, uRight_ = -1, uUp_ = -1, uShade_ = -1;
  std::vector<Vertex> vertices_;  // kept between frames: no allocation once grown
};

}  // namespace app
