// Meshes: the primitive shapes on the GPU, each of unit size centred on the origin:
// box and wedge fill the cube -0.5..0.5 (the wedge rises from its -Z edge at the bottom to its
// +Z edge at the top), cylinder and sphere have radius 0.5 (the cylinder along Y), the plane lies
// on XZ facing +Y, the quad on XY facing -Z. Models go up to the GPU the first time they are
// drawn and stay there. Meshes are drawn instanced: every copy of one shape in one draw call,
// each copy's placement and colours read from an instance buffer (attributes 2 to 10).
#pragma once

#include <array>
#include <vector>

#include "desktop/DrawList.h"
#include "desktop/Gl.h"

namespace app {

/// The vertex shader inputs of an instanced mesh: its vertex (position, normal) and its copy's
/// placement (`mat4(iModel0, iModel1, iModel2, iModel3)`), normal matrix
/// (`mat3(iNormal0, iNormal1, iNormal2)`), colour and emission.
inline constexpr const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
)";

/// One copy of a mesh in an instance buffer.
struct MeshInstance {
  float model[16];
  float normal[9];  // the inverse transpose of the model's 3 x 3 part
  float color[4];
  float emission[3];

  explicit MeshInstance(const MeshDraw& draw);
};

class Meshes {
 public:
  Meshes() = default;
  ~Meshes();
  Meshes(const Meshes&) = delete;
  Meshes& operator=(const Meshes&) = delete;

  void Build();
  /// `count` copies of the draw's model when it has one, else of its primitive, placed by the
  /// instances from `first` on in `instances` (a buffer of MeshInstance).
  void Draw(const MeshDraw& draw, GLuint instances, size_t first, GLsizei count);
  /// Whether two draws show the same mesh (and so can share a draw call).
  static bool Same(const MeshDraw& a, const MeshDraw& b) {
    return a.mesh == b.mesh && (a.mesh || a.shape == b.shape);
  }

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei vertices = 0;  // or indices, with an index buffer
  };
  const Gpu& ModelOnGpu(const platform::Model& model);

  std::array<Gpu, 6> shapes_{};
  std::vector<Gpu> models_;
};

}  // namespace app
