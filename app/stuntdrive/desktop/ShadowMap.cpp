// ShadowMap: a depth-only pass into a comparison texture.
#include "desktop/ShadowMap.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"

namespace app {
namespace {

// Renders the depth of the casting meshes, seen through list.scene.shadowViewProjection, into a
// square texture made for comparison lookups. Build has to succeed once, with a GL context
// current, before Draw may run. Draw then clears and refills the map from the draw list it is
// given, and texture() hands out the result.
const char* kShadowVertex = R"(
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// The colour goes nowhere, since the framebuffer has no colour attachment; the pass is run for its
// depth.
const char* kShadowFragment = R"(
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

}  // namespace

ShadowMap::~ShadowMap() {
  if (depth_) glDeleteTextures(1, &depth_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

bool ShadowMap::Build() {
  const std::string vertex = std::string(kMeshInputs) + kShadowVertex;
  if (!shader_.Build(vertex.c_str(), kShadowFragment)) return false;
  uViewProjection_ = shader_.Uniform("uViewProjection");
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A shadow sampler now gets the result of "reference <= stored depth" instead of the depth:
  // against a stored 0.5, a reference of 0.4 passes and one of 0.6 fails.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  // With no colour attachment, desktop GL can report the framebuffer as incomplete unless the draw
  // and read buffers are both set to none.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) platform::Log::Error("No shadow map: the depth framebuffer is incomplete");
  return complete;
}

void ShadowMap::Draw(const DrawList& list, Meshes& meshes) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // This viewport is still set when Draw returns, so the next pass has to set its own.
  glViewport(0, 0, kSize, kSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Pushed back a little so that lit faces do not shadow themselves.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The shift is 2 times the face's depth slope plus 4 of the smallest depth steps, so steep faces
  // move further.
  glPolygonOffset(2.0f, 4.0f);
  shader_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE,
                     glm::value_ptr(list.scene.shadowViewProjection));
  casters_.Fill(list, [](const MeshDraw& m) { return m.castsShadow; });
  casters_.Draw(meshes);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
