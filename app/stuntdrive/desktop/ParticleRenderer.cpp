// ParticleRenderer: camera-facing sprites from one stream buffer.
#include "desktop/ParticleRenderer.h"

#include <glm/gtc/type_ptr.hpp>

namespace app {
namespace {

// Draws soft round sprites and ground shadows by expanding each into two triangles on the CPU and
// sending them all in one stream buffer. Draw and DrawBlobs each refill the shared vertex list and
// pass it to Submit, which sets the blending, uploads and draws. Build must have succeeded before
// either is called. For particles the vertex shader pushes the centre out along the camera's axes
// by half the size; blobs arrive with their corners already placed.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 p = aCenter + (uRight * aCorner.x + uUp * aCorner.y) * (aSize * 0.5);
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform int uShade;
out vec4 outColor;
void main() {
  float d = min(dot(vCorner, vCorner), 1.0);
  float soft = (1.0 - d) * (1.0 - d);
  // Premultiplied: a particle covers what is behind it by its alpha (dust, smoke) and a bright
  // one still shines through (flames, sparks); a shadow only darkens.
  float a = vColor.a * soft;
  outColor = uShade == 1 ? vec4(0.0, 0.0, 0.0, a) : vec4(vColor.rgb * a, a * 0.8);
}
)";

}  // namespace

ParticleRenderer::~ParticleRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticleRenderer::Build() {
  if (!shader_.Build(kParticleVertex, kParticleFragment)) return false;
  uViewProjection_ = shader_.Uniform("uViewProjection");
  uRight_ = shader_.Uniform("uRight");
  uUp_ = shader_.Uniform("uUp");
  uShade_ = shader_.Uniform("uShade");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Offsets count floats in Vertex: the centre starts at 0, the corner at 3, the size at 5 and the
  // colour at 6. A change to Vertex must be matched here and in the shader's inputs.
  const auto at = [](size_t floats) { return reinterpret_cast<void*>(floats * sizeof(float)); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(3));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(5));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(6));
  glBindVertexArray(0);
  return true;
}

void ParticleRenderer::Draw(const DrawList& list) {
  if (list.particles.empty()) return;
  vertices_.clear();
  static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const ParticleDraw& p : list.particles) {
    for (const auto& c : corners) {
      vertices_.push_back({p.position.x, p.position.y, p.position.z, c[0], c[1], p.size, p.color.r,
                           p.color.g, p.color.b, p.color.a});
    }
  }
  const glm::mat4& view = list.scene.view;
  // The camera's right and up axes in the world: the first two rows of the view matrix.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  Submit(list, right, up, false);
}

void ParticleRenderer::DrawBlobs(const DrawList& list) {
  if (list.blobs.empty()) return;
  vertices_.clear();
  static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const BlobDraw& b : list.blobs) {
    for (const auto& c : corners) {
      // The corners are placed here: no camera-facing offset (size 0).
      const glm::vec3 p = b.center + b.across * c[0] + b.along * c[1];
      // Only the alpha carries the shadow's strength; the shade branch of the fragment shader
      // ignores the colour.
      vertices_.push_back({p.x, p.y, p.z, c[0], c[1], 0, 0, 0, 0, b.darkness});
    }
  }
  Submit(list, glm::vec3(0), glm::vec3(0), true);
}

void ParticleRenderer::Submit(const DrawList& list, const glm::vec3& right, const glm::vec3& up,
                              bool shade) {
  const glm::mat4 viewProjection = list.scene.projection * list.scene.view;
  glEnable(GL_DEPTH_TEST);
  // Sprites are tested against the scene's depth but do not write their own, so overlapping ones
  // blend instead of cutting each other out.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  if (shade) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows slightly towards the viewer in depth, so the ground they lie on does not
    // hide them in patches.
    glPolygonOffset(-1.0f, -4.0f);
  } else {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  shader_.Use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(uRight_, right.x, right.y, right.z);
  glUniform3f(uUp_, up.x, up.y, up.z);
  glUniform1i(uShade_, shade ? 1 : 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Depth writes must come back on: glClear obeys this mask, so the next frame's depth clear would
  // otherwise do nothing.
  glDepthMask(GL_TRUE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace app
