// Meshes: the primitive shapes on the GPU, each of unit size centred on the origin:
// box and wedge fill the cube -0.5..0.5 (the wedge rises from its -Z edge at the bottom to its
// +Z edge at the top), cylinder and sphere have radius 0.5 (the cylinder along Y), the plane lies
// on XZ facing +Y, the quad on XY facing -Z.
#pragma once

#include <array>

#include "desktop/DrawList.h"
#include "desktop/Gl.h"

namespace app {

class Meshes {
 public:
  Meshes() = default;
  ~Meshes();
  Meshes(const Meshes&) = delete;
  Meshes& operator=(const Meshes&) = delete;

  void Build();
  void Draw(MeshShape shape) const;

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0;
    GLsizei vertices = 0;
  };
  std::array<Gpu, 6> shapes_{};
};

}  // namespace app
