// SceneRenderer: draws the 3D part of a draw list — the sky gradient (or a clear to the
// background), the sun's shadow map, then every mesh in view lit by the sun (shadowed), the sky's
// ambient light from above and the ground's from below, the nearest lamps and headlights, its
// own emission, and fog; the particles last.
#pragma once

#include <array>

#include "desktop/DrawList.h"
#include "desktop/InstanceBatch.h"
#include "desktop/Meshes.h"
#include "desktop/ParticleRenderer.h"
#include "desktop/Shader.h"
#include "desktop/ShadowMap.h"

namespace app {

class SceneRenderer {
 public:
  bool Build();
  /// Draws for a viewport of `width` x `height`.
  void Draw(const DrawList& list, int width, int height);
  /// Whether the sun's shadow map is drawn (not on software OpenGL).
  bool shadowMap() const { return shadowsWork_; }

 private:
  /// How a program lights with lamps: at the corners, or per pixel with the face's normal or
  /// with the normal smoothed across the face.
  enum class LampMode { PerVertex, FlatFaces, SmoothFaces };
  static constexpr size_t kLampModes = 3;
  /// The lit program, with or without the sun's shadow, for a number of lamps.
  struct Lit {
    Shader shader;
    GLint uViewProjection = -1, uLightDir = -1, uLightColor = -1, uAmbientSky = -1,
          uAmbientGround = -1, uFogOn = -1, uFogColor = -1, uFogRange = -1, uCamera = -1,
          uShadowMatrix = -1, uShadowMap = -1, uPointPos = -1, uPointDir = -1, uPointColor = -1;
    bool Build(bool withShadows, int lights, LampMode mode);
  };
  void DrawSky(const SceneView& s);
  void SetLights(const Lit& program, const SceneView& s);
  /// Draws a batch of lamp-lit meshes with `program` and the view's lamps.
  void DrawLamps(InstanceBatch& batch, const Lit& program, const SceneView& s, bool shadows);
  /// Where the program for the sun's shadow, a number of lamps and a lamp mode is in `lit_`.
  static size_t ProgramIndex(bool shadows, int lights, LampMode mode);
  /// Puts `program` in use with the view's camera, sun, sky and fog.
  void Use(const Lit& program, const SceneView& s, bool shadows);

  /// Without and with the sun's shadow: no lamps, then every lamp mode per number of lamps.
  std::array<Lit, 2 * (1 + kLampModes * SceneView::kMaxLights)> lit_;
  Shader skyShader_;
  Meshes meshes_;
  InstanceBatch inView_, flatLamps_, vertexLamps_, smoothLamps_, seeThrough_;
  ShadowMap shadowMap_;
  ParticleRenderer particles_;
  bool shadowsWork_ = false;
  GLuint skyVao_ = 0;
  GLint uSkyInverse_ = -1, uSkyCamera_ = -1, uZenith_ = -1, uHorizon_ = -1, uToSun_ = -1,
        uDisc_ = -1, uGlow_ = -1, uSkyFog_ = -1, uSkyFogColor_ = -1;
};

}  // namespace app
