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
  /// The lit program, with or without the sun's shadow, for a number of lamps.
  struct Lit {
    Shader shader;
    GLint uViewProjection = -1, uLightDir = -1, uLightColor = -1, uAmbientSky = -1,
          uAmbientGround = -1, uFogOn = -1, uFogColor = -1, uFogRange = -1, uCamera = -1,
          uShadowMatrix = -1, uShadowMap = -1, uPointPos = -1, uPointDir = -1, uPointColor = -1;
    bool Build(bool withShadows, int lights);
  };
  void DrawSky(const SceneView& s);
  void SetLights(const Lit& program, const SceneView& s);
  /// Puts `program` in use with the view's camera, sun, sky and fog.
  void Use(const Lit& program, const SceneView& s, bool shadows);

  /// Index: 1 with shadows, plus 2 per lamp.
  std::array<Lit, 2 + 2 * SceneView::kMaxLights> lit_;
  Shader skyShader_;
  Meshes meshes_;
  InstanceBatch inView_, nearLamps_, seeThrough_;
  ShadowMap shadowMap_;
  ParticleRenderer particles_;
  bool shadowsWork_ = false;
  GLuint skyVao_ = 0;
  GLint uSkyInverse_ = -1, uSkyCamera_ = -1, uZenith_ = -1, uHorizon_ = -1, uSunDir_ = -1,
        uSkyFog_ = -1, uSkyFogColor_ = -1, uSkyDaylight_ = -1;
};

}  // namespace app
