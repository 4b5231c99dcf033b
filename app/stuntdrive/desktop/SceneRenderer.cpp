// SceneRenderer: one shader with a directional light and linear fog.
#include "desktop/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace app {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamera;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = abs(dot(n, -normalize(uLightDir)));
  vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse);
  if (uFogOn == 1) {
    float d = distance(vWorld, uCamera);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    lit = mix(lit, uFogColor, f);
  }
  outColor = vec4(lit, uColor.a);
}
)";

}  // namespace

bool SceneRenderer::Build() {
  if (!shader_.Build(kVertex, kFragment)) return false;
  meshes_.Build();
  uModel_ = shader_.Uniform("uModel");
  uViewProjection_ = shader_.Uniform("uViewProjection");
  uColor_ = shader_.Uniform("uColor");
  uLightDir_ = shader_.Uniform("uLightDir");
  uLightColor_ = shader_.Uniform("uLightColor");
  uAmbient_ = shader_.Uniform("uAmbient");
  uFogOn_ = shader_.Uniform("uFogOn");
  uFogColor_ = shader_.Uniform("uFogColor");
  uFogRange_ = shader_.Uniform("uFogRange");
  uCamera_ = shader_.Uniform("uCamera");
  return true;
}

void SceneRenderer::Draw(const DrawList& list, int width, int height) {
  const SceneView& s = list.scene;
  glViewport(0, 0, width, height);
  glClearColor(s.background.r, s.background.g, s.background.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // meshes are two-sided; the world is left-handed
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  glm::mat4 viewProjection = s.projection * s.view;
  glm::vec3 camera = glm::vec3(glm::inverse(s.view)[3]);

  shader_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(uLightDir_, s.lightDirection.x, s.lightDirection.y, s.lightDirection.z);
  glUniform3f(uLightColor_, s.lightColor.r, s.lightColor.g, s.lightColor.b);
  glUniform3f(uAmbient_, s.ambient.r, s.ambient.g, s.ambient.b);
  glUniform1i(uFogOn_, s.fog ? 1 : 0);
  glUniform3f(uFogColor_, s.fogColor.r, s.fogColor.g, s.fogColor.b);
  glUniform2f(uFogRange_, s.fogStart, s.fogEnd);
  glUniform3f(uCamera_, camera.x, camera.y, camera.z);
  // Solid meshes first; see-through ones (a ghost car) over them without hiding each other,
  // so what lies behind them shows whatever order they were enabled in.
  for (const bool seeThrough : {false, true}) {
    glDepthMask(seeThrough ? GL_FALSE : GL_TRUE);
    for (const MeshDraw& m : list.meshes) {
      if ((m.color.a < 1) != seeThrough) continue;
      glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(m.model));
      glUniform4f(uColor_, m.color.r, m.color.g, m.color.b, m.color.a);
      meshes_.Draw(m.shape);
    }
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace app
