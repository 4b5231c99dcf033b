// Meshes: triangle lists (position, normal) generated once.
#include "desktop/Meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Model.h"

namespace app {
namespace {

using platform::Vector3;

// Generates the built-in shapes as triangle lists, copies them and the models to the GPU, and
// draws both instanced. Build has to run before a built-in shape is drawn; a model is uploaded
// when Draw first meets it and found again through its rendererSlot. The shapes fit a unit cube
// around the origin, so the model matrix alone gives them their size. Each vertex array holds
// position and normal in attributes 0 and 1, and Draw points locations 2 to 10 at the caller's
// instance buffer.
struct Vertex {
  Vector3 position;
  Vector3 normal;
};

// Gives all three corners the same normal, so the face shades flat. The corner order picks its
// side: (0,0,0), (1,0,0), (1,1,0) gives +Z. Corners in one line have no normal, as the cross
// product is zero and cannot be normalized.
void Triangle(std::vector<Vertex>& out, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 n = glm::normalize(glm::cross(b - a, c - a));
  out.push_back({a, n});
  out.push_back({b, n});
  out.push_back({c, n});
}

// Corners go around the edge, since the split runs along a-c; both halves get the same normal only
// if the four lie in one plane.
void QuadFace(std::vector<Vertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  Triangle(out, a, b, c);
  Triangle(out, a, c, d);
}

std::vector<Vertex> Box() {
  std::vector<Vertex> v;
  const float h = 0.5f;
  QuadFace(v, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +Z
  QuadFace(v, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -Z
  QuadFace(v, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +X
  QuadFace(v, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -X
  QuadFace(v, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +Y
  QuadFace(v, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -Y
  return v;
}

std::vector<Vertex> Wedge() {
  std::vector<Vertex> v;
  const float h = 0.5f;
  QuadFace(v, {-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h});    // slope
  QuadFace(v, {-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h});      // back wall (+Z)
  QuadFace(v, {-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h});  // bottom
  Triangle(v, {h, -h, -h}, {h, -h, h}, {h, h, h});                  // +X side
  Triangle(v, {-h, -h, -h}, {-h, h, h}, {-h, -h, h});               // -X side
  return v;
}

std::vector<Vertex> Cylinder(int segments = 24) {
  std::vector<Vertex> v;
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * float(M_PI) * i / segments, a1 = 2 * float(M_PI) * (i + 1) / segments;
    Vector3 p0{r * std::cos(a0), 0, r * std::sin(a0)}, p1{r * std::cos(a1), 0, r * std::sin(a1)};
    Vector3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
    Vector3 b0 = p0 + Vector3(0, -h, 0), b1 = p1 + Vector3(0, -h, 0);
    Vector3 t0 = p0 + Vector3(0, h, 0), t1 = p1 + Vector3(0, h, 0);
    // The side takes radial normals instead of going through Triangle, so neighbouring segments
    // share a normal at their seam and the wall shades round. The caps below stay flat.
    v.push_back({b0, n0});
    v.push_back({t1, n1});
    v.push_back({b1, n1});
    v.push_back({b0, n0});
    v.push_back({t0, n0});
    v.push_back({t1, n1});
    Triangle(v, {0, h, 0}, t1, t0);
    Triangle(v, {0, -h, 0}, b0, b1);
  }
  return v;
}

std::vector<Vertex> Sphere(int rings = 12, int segments = 18) {
  std::vector<Vertex> v;
  // On a sphere around the origin the normal is the direction from the middle, so the position is
  // just the normal times the radius 0.5.
  auto at = [&](int ring, int seg) {
    float theta = float(M_PI) * ring / rings, phi = 2 * float(M_PI) * seg / segments;
    Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    return Vertex{n * 0.5f, n};
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      Vertex a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      // At the poles one of the two triangles shrinks to nothing, because two of its corners meet.
      // That is harmless here: the normals come from the angles, not from a cross product.
      v.insert(v.end(), {a, c, b, a, d, c});
    }
  }
  return v;
}

std::vector<Vertex> Plane() {
  std::vector<Vertex> v;
  QuadFace(v, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
  return v;
}

std::vector<Vertex> Quad() {
  std::vector<Vertex> v;
  QuadFace(v, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  // The corner order gave +Z; the stored normal becomes -Z, while the winding stays as it was.
  for (auto& x : v) x.normal = {0, 0, -1};
  return v;
}

// Skips names that are zero and zeroes them afterwards, so a second call does nothing. Built-in
// shapes get no element buffer.
void Release(GLuint& vao, GLuint& vbo, GLuint& ebo) {
  if (ebo) glDeleteBuffers(1, &ebo);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (vao) glDeleteVertexArrays(1, &vao);
  vao = vbo = ebo = 0;
}

// Records the layout of Vertex in the bound vertex array. The pointers capture whichever
// GL_ARRAY_BUFFER is bound at the call, so both the array and its vertex buffer must be bound
// first.
void Attributes() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(sizeof(Vector3)));
}

}  // namespace

Meshes::~Meshes() {
  for (auto& s : shapes_) Release(s.vao, s.vbo, s.ebo);
  for (auto& s : models_) Release(s.vao, s.vbo, s.ebo);
}

void Meshes::Build() {
  // Draw indexes shapes_ with the value of MeshShape, so this order must match that enum, and
  // shapes_ may not have more entries than this list.
  const std::vector<Vertex> data[] = {Box(), Wedge(), Cylinder(), Sphere(), Plane(), Quad()};
  for (size_t i = 0; i < shapes_.size(); ++i) {
    Gpu& g = shapes_[i];
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data[i].size() * sizeof(Vertex)), data[i].data(),
                 GL_STATIC_DRAW);
    Attributes();
    g.vertices = GLsizei(data[i].size());
  }
  glBindVertexArray(0);
}

const Meshes::Gpu& Meshes::ModelOnGpu(const platform::Model& model) {
  // The slot is the model's index in models_; a negative or too large one means the model still
  // has to be uploaded.
  if (model.rendererSlot >= 0 && size_t(model.rendererSlot) < models_.size()) {
    return models_[size_t(model.rendererSlot)];
  }
  std::vector<Vertex> vertices;
  vertices.reserve(model.positions().size());
  for (size_t i = 0; i < model.positions().size(); ++i) {
    // Normals are read with the positions' index, so a model needs at least as many of them.
    vertices.push_back({model.positions()[i], model.normals()[i]});
  }
  Gpu g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ebo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  Attributes();
  // The element buffer binding is stored in the bound vertex array, so this must come after
  // glBindVertexArray; Draw then need not bind it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(model.triangles().size() * sizeof(uint32_t)),
               model.triangles().data(), GL_STATIC_DRAW);
  // For models this counts indices, not vertices, as glDrawElementsInstanced expects.
  g.vertices = GLsizei(model.triangles().size());
  model.rendererSlot = int(models_.size());
  models_.push_back(g);
  // The reference lasts only until the next upload, since push_back may move the entries.
  return models_.back();
}

MeshInstance::MeshInstance(const MeshDraw& draw) {
  const float* m = glm::value_ptr(draw.model);
  std::copy(m, m + 16, model);
  // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
  // multiplies normals by (0.5, 1, 1). Their length changes too.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(draw.model)));
  const float* np = glm::value_ptr(n);
  std::copy(np, np + 9, normal);
  const float c[] = {draw.color.r, draw.color.g, draw.color.b, draw.color.a};
  std::copy(c, c + 4, color);
  const float e[] = {draw.emission.r, draw.emission.g, draw.emission.b};
  std::copy(e, e + 3, emission);
}

void Meshes::Draw(const MeshDraw& draw, GLuint instances, size_t first, GLsizei count) {
  // Fetched before binding anything, because a first upload changes the bound vertex array and
  // buffer.
  const Gpu& g = draw.mesh ? ModelOnGpu(*draw.mesh) : shapes_[size_t(draw.shape)];
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  const size_t base = first * sizeof(MeshInstance);
  // Attribute: location, floats, offset in floats.
  static const int layout[][3] = {{2, 4, 0},  {3, 4, 4},  {4, 4, 8},  {5, 4, 12}, {6, 3, 16},
                                  {7, 3, 19}, {8, 3, 22}, {9, 4, 25}, {10, 3, 29}};
  // Set again on every call: the vertex array is shared by all runs of a mesh, while the buffer
  // and the start differ. A matrix takes one location per column, so the model uses 2 to 5 and the
  // normal matrix 6 to 8. The offsets must follow the fields of MeshInstance: colour starts after
  // 16 + 9 = 25 floats.
  for (const auto& a : layout) {
    glEnableVertexAttribArray(GLuint(a[0]));
    glVertexAttribPointer(GLuint(a[0]), a[1], GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + size_t(a[2]) * sizeof(float)));
    // Advances once per instance instead of once per vertex.
    glVertexAttribDivisor(GLuint(a[0]), 1);
  }
  if (draw.mesh) {
    glDrawElementsInstanced(GL_TRIANGLES, g.vertices, GL_UNSIGNED_INT, nullptr, count);
  } else {
    glDrawArraysInstanced(GL_TRIANGLES, 0, g.vertices, count);
  }
}

}  // namespace app
