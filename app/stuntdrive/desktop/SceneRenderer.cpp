// SceneRenderer: a sky pass, a shadow pass and one lit shader with linear fog.
#include "desktop/SceneRenderer.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"

namespace app {
namespace {

// Light from the sky, the ground and the sun is worked out per vertex (the shapes are flat-faced,
// so it is the same across a face); the sun's shadow, lamps and headlights per pixel. Each
// pixel gets as few values as it needs: the software rasterisers pay for every one.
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
out vec4 vBase;      // ambient-lit colour and emission; alpha
out vec3 vSunlight;  // what the sun adds where it reaches
out float vFog;
#ifdef SHADOWS
out vec3 vShadow;
#endif
#ifdef LIGHTS
out vec3 vNormal;
out vec3 vWorld;
out vec3 vColor;
#endif
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  vec3 toCamera = uCamera - world.xyz;
  // Two-sided: light the side that faces the camera.
  if (dot(n, toCamera) < 0.0) n = -n;
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vBase = vec4(iColor.rgb * ambient + iEmission, iColor.a);
  vSunlight = iColor.rgb * uLightColor * max(dot(n, -normalize(uLightDir)), 0.0);
  vFog = 0.0;
  if (uFogOn == 1) {
    vFog = clamp((length(toCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0,
                 1.0);
  }
#ifdef SHADOWS
  vec4 shadow = uShadowMatrix * world;
  vShadow = shadow.xyz / shadow.w * 0.5 + 0.5;
#endif
#ifdef LIGHTS
  vNormal = n;
  vWorld = world.xyz;
  vColor = iColor.rgb;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Adds the sun and lamps to the light worked out per vertex, then mixes in fog last so that it
// veils lamp light too. A point outside the shadow map counts as sunlit. A lamp fades with the
// square of the remaining range: at distance 5 of range 10 it gives 0.5 * 0.5 = 0.25. A cone with
// outer cosine 0.8 rises from nothing there to full strength at 0.8 + 0.4 * 0.2 = 0.88.
const char* kSceneFragment = R"(
in vec4 vBase;
in vec3 vSunlight;
in float vFog;
#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef LIGHTS
in vec3 vNormal;
in vec3 vWorld;
in vec3 vColor;
// A loop of fixed length (LIGHTS, one program per count) that the compiler unrolls: the
// software rasterisers gather per pixel for a loop of uniform length.
uniform vec4 uPointPos[4];    // position, range
uniform vec4 uPointDir[4];    // direction, cosine of the cone's half-angle (< -1: all round)
uniform vec3 uPointColor[4];
#endif
uniform vec3 uFogColor;
out vec4 outColor;

void main() {
  vec3 lit = vBase.rgb;
#ifdef SHADOWS
  // One filtered look-up: the depth comparison blends the four nearest texels.
  float sun = 1.0;
  if (all(greaterThan(vShadow, vec3(0.0))) && all(lessThan(vShadow, vec3(1.0)))) {
    sun = texture(uShadowMap, vShadow);
  }
  lit += vSunlight * sun;
#else
  lit += vSunlight;
#endif
#ifdef LIGHTS
  vec3 n = normalize(vNormal);
  vec3 lamps = vec3(0.0);
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 0.001);
    float fade = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    float cone = 1.0;
    if (uPointDir[i].w > -1.5) {
      cone = smoothstep(uPointDir[i].w, mix(uPointDir[i].w, 1.0, 0.4), dot(-l, uPointDir[i].xyz));
    }
    lamps += uPointColor[i] * (fade * fade * cone * max(dot(n, l), 0.0));
  }
  lit += vColor * lamps;
#endif
  outColor = vec4(mix(lit, uFogColor, vFog), vBase.a);
}
)";

// A triangle over the whole screen at the far plane; each pixel looks up its view ray.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// Turns the pixel's point on the far plane back into the world and colours the sky by the ray's
// height. Below the horizon the haze reaches three quarters of the horizon colour at height -0.25.
// The disc lies opposite the light's direction, full within about 2 degrees of its centre and gone
// by about 3; the wide glow scales with daylight, so the moon has none. With fog on, everything at
// or below the horizon is pure fog colour, clearing by height 0.35.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverse;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform float uDaylight;
out vec4 outColor;
void main() {
  vec4 far = uInverse * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float h = dir.y;
  vec3 sky = mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.55));
  // Below the horizon: a haze a little darker than the horizon.
  sky = h < 0.0 ? mix(uHorizon, uHorizon * 0.75, clamp(-h * 4.0, 0.0, 1.0)) : sky;
  // The sun by day, a pale moon by night.
  float toSun = dot(dir, -normalize(uSunDir));
  vec3 disc = mix(vec3(0.75, 0.8, 0.9), vec3(1.0, 0.95, 0.8), uDaylight);
  sky += disc * smoothstep(0.9985, 0.9993, toSun);
  sky += vec3(1.0, 0.9, 0.7) * pow(max(toSun, 0.0), 64.0) * 0.25 * uDaylight;
  if (uFogOn == 1) sky = mix(uFogColor, sky, smoothstep(0.0, 0.35, h));
  outColor = vec4(sky, 1.0);
}
)";

}  // namespace

// Compiles one variant of the lit program by putting defines ahead of the shared sources: shadows
// with two lamps gives SHADOWS 1 and LIGHTS 2. Variants lack some of the uniforms looked up below;
// OpenGL reports those as location -1 and ignores values set there, which lets Use set the same
// list for each program.
bool SceneRenderer::Lit::Build(bool withShadows, int lights) {
  // The software rasterisers run both sides of a branch: each case has its own program.
  const std::string defines =
      std::string(withShadows ? "#define SHADOWS 1\n" : "") +
      (lights > 0 ? "#define LIGHTS " + std::to_string(lights) + "\n" : std::string());
  // The mesh inputs go into the vertex stage only, as they are per-vertex and per-instance
  // attributes.
  const std::string vertex = defines + kMeshInputs + kSceneVertex;
  if (!shader.Build(vertex.c_str(), (defines + kSceneFragment).c_str())) return false;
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

// Stops at the first program that fails to build and returns false. A shadow map that fails to
// build is not an error: shadowsWork_ stays false and scenes are drawn without it.
bool SceneRenderer::Build() {
  for (size_t i = 0; i < lit_.size(); ++i) {
    // The lowest bit of the index is the shadow and the rest is the number of lamps, so program 5
    // has shadows and 2 lamps. Draw finds its programs by the same sum, and the two must change
    // together.
    if (!lit_[i].Build((i & 1) != 0, int(i / 2))) return false;
  }
  if (!skyShader_.Build(kSkyVertex, kSkyFragment) || !particles_.Build()) return false;
  // Software rasterisers cannot afford the sun's shadow map at full frame rate: cars get blob
  // shadows there instead.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString can return null, which a std::string must not be built from.
  const std::string name = renderer ? renderer : "";
  const bool software = name.find("llvmpipe") != std::string::npos ||
                        name.find("softpipe") != std::string::npos ||
                        name.find("SwiftShader") != std::string::npos;
  // On a software renderer the shadow map is not even built, because the test stops at the first
  // half.
  shadowsWork_ = !software && shadowMap_.Build();
  if (software) platform::Log::Info("Software OpenGL (", name, "): blob shadows under the cars");
  meshes_.Build();
  uSkyInverse_ = skyShader_.Uniform("uInverse");
  uSkyCamera_ = skyShader_.Uniform("uCameraPos");
  uZenith_ = skyShader_.Uniform("uZenith");
  uHorizon_ = skyShader_.Uniform("uHorizon");
  uSunDir_ = skyShader_.Uniform("uSunDir");
  uSkyFog_ = skyShader_.Uniform("uFogOn");
  uSkyFogColor_ = skyShader_.Uniform("uFogColor");
  uSkyDaylight_ = skyShader_.Uniform("uDaylight");
  // The sky has no vertex data, but a core profile context still needs a vertex array bound to
  // draw.
  glGenVertexArrays(1, &skyVao_);
  return true;
}

// Fills the pixels that no solid mesh covered, so it relies on their depth being in the buffer
// already. It leaves depth writes, the depth test and blending as the meshes drawn after it need
// them.
void SceneRenderer::DrawSky(const SceneView& s) {
  // Takes a point on the screen back to the world; the shader uses it to find each pixel's view
  // ray.
  const glm::mat4 inverse = glm::inverse(s.projection * s.view);
  // The last column of the inverse view matrix is the camera's position in the world.
  const glm::vec3 camera = glm::vec3(glm::inverse(s.view)[3]);
  // Drawn after the meshes, where the depth buffer still holds the far plane: hidden sky costs
  // nothing.
  glEnable(GL_DEPTH_TEST);
  // The sky's depth is exactly the cleared value of 1, which GL_LESS would reject everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  skyShader_.Use();
  glUniformMatrix4fv(uSkyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3f(uSkyCamera_, camera.x, camera.y, camera.z);
  glUniform3f(uZenith_, s.zenith.r, s.zenith.g, s.zenith.b);
  glUniform3f(uHorizon_, s.horizon.r, s.horizon.g, s.horizon.b);
  glUniform3f(uSunDir_, s.lightDirection.x, s.lightDirection.y, s.lightDirection.z);
  glUniform1i(uSkyFog_, s.fog ? 1 : 0);
  glUniform3f(uSkyFogColor_, s.fogColor.r, s.fogColor.g, s.fogColor.b);
  glUniform1f(uSkyDaylight_, s.daylight);
  glBindVertexArray(skyVao_);
  // The corners (-1, -1), (3, -1) and (-1, 3) make one triangle that contains the whole -1..1
  // screen square.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_BLEND);
}

// Packs the lamps into flat arrays for the shader. The program must be in use already, since
// glUniform calls write to the current one, and lightCount must not pass kMaxLights, the size of
// the arrays here.
void SceneRenderer::SetLights(const Lit& p, const SceneView& s) {
  float pos[SceneView::kMaxLights * 4], dir[SceneView::kMaxLights * 4],
      color[SceneView::kMaxLights * 3];
  for (int i = 0; i < s.lightCount; ++i) {
    const PointLight& l = s.lights[size_t(i)];
    const float at[] = {l.position.x, l.position.y, l.position.z, l.range};
    const float d[] = {l.direction.x, l.direction.y, l.direction.z, l.cosOuter};
    const float c[] = {l.color.r, l.color.g, l.color.b};
    // Positions and directions take four floats a lamp and colours three, so lamp 2 starts at 8 in
    // the first two arrays and at 6 in the last.
    std::copy(at, at + 4, pos + 4 * i);
    std::copy(d, d + 4, dir + 4 * i);
    std::copy(c, c + 3, color + 3 * i);
  }
  glUniform4fv(p.uPointPos, s.lightCount, pos);
  glUniform4fv(p.uPointDir, s.lightCount, dir);
  glUniform3fv(p.uPointColor, s.lightCount, color);
}

// Sets everything the lit programs share except the lamps, which SetLights adds. Uniform values
// belong to a program, so each program is given the view again when it is switched to.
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
  // The shadow map sits on texture unit 1, and unit 0 is made active again so that later texture
  // binds do not replace it.
  if (shadows) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glUniform1i(p.uShadowMap, 1);
    glActiveTexture(GL_TEXTURE0);
  }
}

// Draws one frame in an order that matters: shadow map, solid meshes, sky, see-through meshes,
// blob shadows, particles. The solid meshes fill the depth buffer that the later steps test
// against.
void SceneRenderer::Draw(const DrawList& list, int width, int height) {
  const SceneView& s = list.scene;
  const bool shadows = s.shadows && shadowsWork_;
  // The shadow map has to be complete before the lit programs read it. The viewport is set after
  // it, so the scene gets the full width and height whatever the shadow pass used.
  if (shadows) shadowMap_.Draw(list, meshes_);
  glViewport(0, 0, width, height);
  glClearColor(s.background.r, s.background.g, s.background.b, 1);
  // Clearing depth works only while depth writes are on, which is why the steps that turn them off
  // turn them back on.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // meshes are two-sided; the world is left-handed
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // Solid meshes first. Those out of every lamp's reach take the program without lamps: most
  // of the screen.
  const auto solid = [](const MeshDraw& m) { return m.inView && m.color.a >= 1; };
  inView_.Fill(list, [&](const MeshDraw& m) { return solid(m) && !m.nearLamp; });
  Use(lit_[size_t(shadows ? 1 : 0)], s, shadows);
  inView_.Draw(meshes_);
  // With no lamps this pass is skipped, and the batch above has left out any mesh marked as near
  // one.
  if (s.lightCount > 0) {
    nearLamps_.Fill(list, [&](const MeshDraw& m) { return solid(m) && m.nearLamp; });
    // The program's loop length equals the view's lamp count, so each lamp it reads has been set:
    // shadows and 3 lamps give 1 + 2 * 3 = 7.
    const Lit& lamps = lit_[size_t((shadows ? 1 : 0) + 2 * s.lightCount)];
    Use(lamps, s, shadows);
    SetLights(lamps, s);
    nearLamps_.Draw(meshes_);
  }
  // The sky comes before the see-through meshes because they write no depth: drawn later, it would
  // paint over them wherever nothing solid lies behind.
  if (s.sky) DrawSky(s);
  // See-through meshes (a ghost car) over the rest without hiding each other, so what lies
  // behind them shows whatever order they come in.
  seeThrough_.Fill(list, [](const MeshDraw& m) { return m.inView && m.color.a < 1; });
  // See-through meshes take the plainest program, so they get the sun unshadowed and no lamp
  // light, even when near a lamp.
  Use(lit_[0], s, false);
  glDepthMask(GL_FALSE);
  seeThrough_.Draw(meshes_);
  glDepthMask(GL_TRUE);
  // The blobs go before the particles so that dust and smoke blend over the shadows on the ground.
  particles_.DrawBlobs(list);
  particles_.Draw(list);
}

}  // namespace app
