// Meshes: triangle lists (position, normal) generated once.
#include "desktop/Meshes.h"

#include <cmath>
#include <vector>

namespace app {
namespace {

using platform::Vector3;

struct Vertex {
  Vector3 position;
  Vector3 normal;
};

void Triangle(std::vector<Vertex>& out, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 n = glm::normalize(glm::cross(b - a, c - a));
  out.push_back({a, n});
  out.push_back({b, n});
  out.push_back({c, n});
}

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
  auto at = [&](int ring, int seg) {
    float theta = float(M_PI) * ring / rings, phi = 2 * float(M_PI) * seg / segments;
    Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    return Vertex{n * 0.5f, n};
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      Vertex a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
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
  for (auto& x : v) x.normal = {0, 0, -1};
  return v;
}

}  // namespace

Meshes::~Meshes() {
  for (auto& s : shapes_) {
    if (s.vbo) glDeleteBuffers(1, &s.vbo);
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
  }
}

void Meshes::Build() {
  const std::vector<Vertex> data[] = {Box(), Wedge(), Cylinder(), Sphere(), Plane(), Quad()};
  for (size_t i = 0; i < shapes_.size(); ++i) {
    Gpu& g = shapes_[i];
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data[i].size() * sizeof(Vertex)), data[i].data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(sizeof(Vector3)));
    g.vertices = GLsizei(data[i].size());
  }
  glBindVertexArray(0);
}

void Meshes::Draw(MeshShape shape) const {
  const Gpu& g = shapes_[size_t(shape)];
  glBindVertexArray(g.vao);
  glDrawArrays(GL_TRIANGLES, 0, g.vertices);
}

}  // namespace app
