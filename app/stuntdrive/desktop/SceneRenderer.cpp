// SceneRenderer: a sky pass, a shadow pass and one lit shader with linear fog.
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"

namespace app {
namespace {

// Light from the sky, the ground and the sun is worked out per vertex (the shapes are flat-faced,
// so it is the same across a face), and so is the fog; the sun's shadow per pixel. Lamps and
// headlights light small meshes per vertex and large ones per pixel, with the normal of the face
// where the faces are flat. Each pixel gets as few values as it needs: the software rasterisers pay
// for every one.
//
// The lamps: a loop of fixed length (LIGHTS, one program per count) that the compiler unrolls:
// the software rasterisers gather per pixel for a loop of uniform length. Everything that does
// not change across the frame is worked out on the CPU: one over the range, and the cone's
// smooth edge as a scale and an offset of the cosine (0 and 1: a light all round).
const char* kSceneLamps = R"(
uniform vec4 uPointPos[LIGHTS];    // position, 1 / range
uniform vec4 uPointDir[LIGHTS];    // direction, cone scale
uniform vec4 uPointColor[LIGHTS];  // colour, cone offset
vec3 Lamps(vec3 n, vec3 world) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 d = uPointPos[i].xyz - world;
    float d2 = max(dot(d, d), 0.000001);
    float inv = inversesqrt(d2);
    vec3 l = d * inv;
    float fade = clamp(1.0 - d2 * inv * uPointPos[i].w, 0.0, 1.0);
    float t = clamp(dot(-l, uPointDir[i].xyz) * uPointDir[i].w + uPointColor[i].w, 0.0, 1.0);
    // Wrapped round a little: the road, lit at a grazing angle, still shows the beam's pool.
    float facing = max(dot(n, l) * 0.75 + 0.25, 0.0);
    sum += uPointColor[i].rgb * (fade * fade * t * t * (3.0 - 2.0 * t) * facing);
  }
  return sum;
}
)";

const char* kSceneVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uCamera;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uFogOn;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 vColor;  // lit by the sky (and the sun, without its shadow), emission, fog; alpha
#ifdef SHADOWS
out vec3 vSunlight;  // what the sun adds where it reaches, through the fog
out vec3 vShadow;
#endif
#ifdef PIXEL_LAMPS
FACE out vec3 vNormal;
out vec3 vTint;  // what a lamp's light turns into, through the fog
out vec3 vWorld;
#endif
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  vec3 toCamera = uCamera - world.xyz;
  // Two-sided: light the side that faces the camera.
  if (dot(n, toCamera) < 0.0) n = -n;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 lit = iColor.rgb * ambient + iEmission;
#ifdef VERTEX_LAMPS
  lit += iColor.rgb * Lamps(n, world.xyz);
#endif
  vec3 sun = iColor.rgb * uLightColor * max(dot(n, -normalize(uLightDir)), 0.0);
  float fog = 0.0;
  if (uFogOn == 1) {
    fog = clamp((length(toCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0,
                1.0);
  }
#ifdef SHADOWS
  vSunlight = sun * (1.0 - fog);
  vec4 shadow = uShadowMatrix * world;
  vShadow = shadow.xyz / shadow.w * 0.5 + 0.5;
#else
  lit += sun;
#endif
  vColor = vec4(mix(lit, uFogColor, fog), iColor.a);
#ifdef PIXEL_LAMPS
  vNormal = n;
  vTint = iColor.rgb * (1.0 - fog);
  vWorld = world.xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* kSceneFragment = R"(
in vec4 vColor;
#ifdef SHADOWS
in vec3 vSunlight;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef PIXEL_LAMPS
FACE in vec3 vNormal;
in vec3 vTint;
in vec3 vWorld;
#endif
out vec4 outColor;

void main() {
  outColor = vColor;
#ifdef SHADOWS
  // One filtered look-up: the depth comparison blends the four nearest texels.
  float sun = 1.0;
  if (all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)))) {
    sun = texture(uShadowMap, vShadow);
  }
  outColor.rgb += vSunlight * sun;
#endif
#ifdef PIXEL_LAMPS
#ifdef FLAT_FACES
  outColor.rgb += vTint * Lamps(vNormal, vWorld);
#else
  outColor.rgb += vTint * Lamps(normalize(vNormal), vWorld);
#endif
#endif
}
)";

// A triangle over the whole screen at the far plane; each pixel looks along its view ray. The
// ray to the far plane changes linearly across the screen, so the corners' rays are
// interpolated; what is the same for the whole sky comes worked out from the CPU.
const char* kSkyVertex = R"(
uniform mat4 uInverse;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInverse * vec4(p, 1.0, 1.0);
  vRay = far.xyz / far.w - uCameraPos;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;     // unit vector
uniform vec3 uDisc;      // the sun's or the moon's disc
uniform vec3 uGlow;      // the light round the sun
uniform float uFogOn;    // 0 or 1
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
  vec3 dir = normalize(vRay);
  float h = dir.y;
  vec3 sky = mix(uHorizon, uZenith, sqrt(max(h, 0.0)));
  // Below the horizon: a haze a little darker than the horizon.
  sky = h < 0.0 ? mix(uHorizon, uHorizon * 0.75, clamp(-h * 4.0, 0.0, 1.0)) : sky;
  // The sun by day, a pale moon by night.
  float toSun = dot(dir, uToSun);
  sky += uDisc * smoothstep(0.9985, 0.9993, toSun);
  float glow = max(toSun, 0.0);
  glow *= glow;
  glow *= glow;
  glow *= glow;
  glow *= glow;
  glow *= glow;
  sky += uGlow * (glow * glow);  // to the 64th power
  sky = mix(sky, uFogColor, uFogOn * (1.0 - smoothstep(0.0, 0.35, h)));
  outColor = vec4(sky, 1.0);
}
)";

}  // namespace

bool SceneRenderer::Lit::Build(bool withShadows, int lights, LampMode mode) {
  // The software rasterisers run both sides of a branch: each case has its own program.
  std::string defines = withShadows ? "#define SHADOWS 1\n" : "";
  std::string vertexLamps, pixelLamps;
  if (lights > 0) {
    defines += "#define LIGHTS " + std::to_string(lights) + "\n";
    if (mode == LampMode::PerVertex) {
      defines += "#define VERTEX_LAMPS 1\n";
      vertexLamps = kSceneLamps;
    } else {
      defines += "#define PIXEL_LAMPS 1\n";
      defines += mode == LampMode::FlatFaces ? "#define FLAT_FACES 1\n#define FACE flat\n"
                                             : "#define FACE\n";
      pixelLamps = kSceneLamps;
    }
  }
  const std::string vertex = defines + kMeshInputs + vertexLamps + kSceneVertex;
  const std::string fragment = defines + pixelLamps + kSceneFragment;
  if (!shader.Build(vertex.c_str(), fragment.c_str())) return false;
  uViewProjection = shader.Uniform("uViewProjection");
  uLightDir = shader.Uniform("uLightDir");
  uLightColor = shader.Uniform("uLightColor");
  uAmbientSky = shader.Uniform("uAmbientSky");
  uAmbientGround = shader.Uniform("uAmbientGround");
  uFogOn = shader.Uniform("uFogOn");
  uFogColor = shader.Uniform("uFogColor");
  uFogRange = shader.Uniform("uFogRange");
  uCamera = shader.Uniform("uCamera");
  uShadowMatrix = shader.Uniform("uShadowMatrix");
  uShadowMap = shader.Uniform("uShadowMap");
  uPointPos = shader.Uniform("uPointPos");
  uPointDir = shader.Uniform("uPointDir");
  uPointColor = shader.Uniform("uPointColor");
  return true;
}

size_t SceneRenderer::ProgramIndex(bool shadows, int lights, LampMode mode) {
  const size_t lamps = lights == 0 ? 0 : 1 + size_t(lights - 1) * kLampModes + size_t(mode);
  return 2 * lamps + (shadows ? 1 : 0);
}

bool SceneRenderer::Build() {
  for (int shadows = 0; shadows < 2; ++shadows) {
    for (int lights = 0; lights <= SceneView::kMaxLights; ++lights) {
      for (size_t mode = 0; mode < (lights ? kLampModes : 1); ++mode) {
        const LampMode m = LampMode(mode);
        if (!lit_[ProgramIndex(shadows != 0, lights, m)].Build(shadows != 0, lights, m)) {
          return false;
        }
      }
    }
  }
  if (!skyShader_.Build(kSkyVertex, kSkyFragment) || !particles_.Build()) return false;
  // Software rasterisers cannot afford the sun's shadow map at full frame rate: cars get blob
  // shadows there instead.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = renderer ? renderer : "";
  const bool software = name.find("llvmpipe") != std::string::npos ||
                        name.find("softpipe") != std::string::npos ||
                        name.find("SwiftShader") != std::string::npos;
  shadowsWork_ = !software && shadowMap_.Build();
  if (software) platform::Log::Info("Software OpenGL (", name, "): blob shadows under the cars");
  meshes_.Build();
  uSkyInverse_ = skyShader_.Uniform("uInverse");
  uSkyCamera_ = skyShader_.Uniform("uCameraPos");
  uZenith_ = skyShader_.Uniform("uZenith");
  uHorizon_ = skyShader_.Uniform("uHorizon");
  uToSun_ = skyShader_.Uniform("uToSun");
  uDisc_ = skyShader_.Uniform("uDisc");
  uGlow_ = skyShader_.Uniform("uGlow");
  uSkyFog_ = skyShader_.Uniform("uFogOn");
  uSkyFogColor_ = skyShader_.Uniform("uFogColor");
  glGenVertexArrays(1, &skyVao_);
  return true;
}

void SceneRenderer::DrawSky(const SceneView& s) {
  const glm::mat4 inverse = glm::inverse(s.projection * s.view);
  const glm::vec3 camera = glm::vec3(glm::inverse(s.view)[3]);
  // Drawn after the meshes, where the depth buffer still holds the far plane: hidden sky costs
  // nothing.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  skyShader_.Use();
  glUniformMatrix4fv(uSkyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3f(uSkyCamera_, camera.x, camera.y, camera.z);
  glUniform3f(uZenith_, s.zenith.r, s.zenith.g, s.zenith.b);
  glUniform3f(uHorizon_, s.horizon.r, s.horizon.g, s.horizon.b);
  const glm::vec3 toSun = -glm::normalize(s.lightDirection);
  glUniform3f(uToSun_, toSun.x, toSun.y, toSun.z);
  const glm::vec3 disc =
      glm::mix(glm::vec3(0.75f, 0.8f, 0.9f), glm::vec3(1, 0.95f, 0.8f), s.daylight);
  glUniform3f(uDisc_, disc.r, disc.g, disc.b);
  const glm::vec3 glow = glm::vec3(1, 0.9f, 0.7f) * (0.25f * s.daylight);
  glUniform3f(uGlow_, glow.r, glow.g, glow.b);
  glUniform1f(uSkyFog_, s.fog ? 1.0f : 0.0f);
  glUniform3f(uSkyFogColor_, s.fogColor.r, s.fogColor.g, s.fogColor.b);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_BLEND);
}

void SceneRenderer::SetLights(const Lit& p, const SceneView& s) {
  float pos[SceneView::kMaxLights * 4], dir[SceneView::kMaxLights * 4],
      color[SceneView::kMaxLights * 4];
  for (int i = 0; i < s.lightCount; ++i) {
    const PointLight& l = s.lights[size_t(i)];
    // The cone's edge: full light from 40 % of the way between its cosine and straight ahead.
    float scale = 0, offset = 1;
    if (l.cosOuter >= -1) {
      scale = 1 / std::max(0.4f * (1 - l.cosOuter), 0.0001f);
      offset = -l.cosOuter * scale;
    }
    const glm::vec3 forward = glm::normalize(l.direction);
    const float at[] = {l.position.x, l.position.y, l.position.z, 1 / std::max(l.range, 0.001f)};
    const float d[] = {forward.x, forward.y, forward.z, scale};
    const float c[] = {l.color.r, l.color.g, l.color.b, offset};
    std::copy(at, at + 4, pos + 4 * i);
    std::copy(d, d + 4, dir + 4 * i);
    std::copy(c, c + 4, color + 4 * i);
  }
  glUniform4fv(p.uPointPos, s.lightCount, pos);
  glUniform4fv(p.uPointDir, s.lightCount, dir);
  glUniform4fv(p.uPointColor, s.lightCount, color);
}

void SceneRenderer::DrawLamps(InstanceBatch& batch, const Lit& program, const SceneView& s,
                              bool shadows) {
  if (batch.empty()) return;
  Use(program, s, shadows);
  SetLights(program, s);
  batch.Draw(meshes_);
}

void SceneRenderer::Use(const Lit& p, const SceneView& s, bool shadows) {
  const glm::mat4 viewProjection = s.projection * s.view;
  const glm::vec3 camera = glm::vec3(glm::inverse(s.view)[3]);
  p.shader.Use();
  glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(p.uShadowMatrix, 1, GL_FALSE, glm::value_ptr(s.shadowViewProjection));
  glUniform3f(p.uLightDir, s.lightDirection.x, s.lightDirection.y, s.lightDirection.z);
  glUniform3f(p.uLightColor, s.lightColor.r, s.lightColor.g, s.lightColor.b);
  glUniform3f(p.uAmbientSky, s.ambientSky.r, s.ambientSky.g, s.ambientSky.b);
  glUniform3f(p.uAmbientGround, s.ambientGround.r, s.ambientGround.g, s.ambientGround.b);
  glUniform1i(p.uFogOn, s.fog ? 1 : 0);
  glUniform3f(p.uFogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
  glUniform2f(p.uFogRange, s.fogStart, s.fogEnd);
  glUniform3f(p.uCamera, camera.x, camera.y, camera.z);
  if (shadows) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glUniform1i(p.uShadowMap, 1);
    glActiveTexture(GL_TEXTURE0);
  }
}

void SceneRenderer::Draw(const DrawList& list, int width, int height) {
  const SceneView& s = list.scene;
  const bool shadows = s.shadows && shadowsWork_;
  if (shadows) shadowMap_.Draw(list, meshes_);
  glViewport(0, 0, width, height);
  glClearColor(s.background.r, s.background.g, s.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // meshes are two-sided; the world is left-handed
  glDisable(GL_BLEND);      // solid meshes replace what is behind them: no blending to pay for

  // Solid meshes first. The large flat pieces in a lamp's pool (the road under the headlights)
  // before the rest: they are near and wide, so what they hide fails the depth test before it
  // is shaded. Meshes out of every lamp's reach take the program without lamps: most of the
  // screen.
  const auto solid = [](const MeshDraw& m) { return m.inView && m.color.a >= 1; };
  const auto flat = [](const MeshDraw& m) {
    return !m.mesh && m.shape != MeshShape::Cylinder && m.shape != MeshShape::Sphere;
  };
  const int n = s.lightCount;
  if (n > 0) {
    flatLamps_.Fill(list, [&](const MeshDraw& m) {
      return solid(m) && m.lamps == LampLighting::PerPixel && flat(m);
    });
    DrawLamps(flatLamps_, lit_[ProgramIndex(shadows, n, LampMode::FlatFaces)], s, shadows);
  }
  inView_.Fill(list, [&](const MeshDraw& m) { return solid(m) && m.lamps == LampLighting::None; });
  Use(lit_[ProgramIndex(shadows, 0, LampMode::PerVertex)], s, shadows);
  inView_.Draw(meshes_);
  if (n > 0) {
    vertexLamps_.Fill(
        list, [&](const MeshDraw& m) { return solid(m) && m.lamps == LampLighting::PerVertex; });
    DrawLamps(vertexLamps_, lit_[ProgramIndex(shadows, n, LampMode::PerVertex)], s, shadows);
    smoothLamps_.Fill(list, [&](const MeshDraw& m) {
      return solid(m) && m.lamps == LampLighting::PerPixel && !flat(m);
    });
    DrawLamps(smoothLamps_, lit_[ProgramIndex(shadows, n, LampMode::SmoothFaces)], s, shadows);
  }
  if (s.sky) DrawSky(s);
  // See-through meshes (a ghost car) over the rest without hiding each other, so what lies
  // behind them shows whatever order they come in.
  seeThrough_.Fill(list, [](const MeshDraw& m) { return m.inView && m.color.a < 1; });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Use(lit_[ProgramIndex(false, 0, LampMode::PerVertex)], s, false);
  glDepthMask(GL_FALSE);
  seeThrough_.Draw(meshes_);
  glDepthMask(GL_TRUE);
  particles_.DrawBlobs(list);
  particles_.Draw(list);
}

}  // namespace app
