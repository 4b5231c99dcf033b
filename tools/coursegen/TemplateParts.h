// TemplateParts: the small pieces every course template is made of — rounded numbers and
// vectors, angles and headings, poses along the road, named objects, meshes, box colliders and
// look-only shapes.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace coursegen::parts {

using json = nlohmann::ordered_json;

inline double Round(double v, double unit = 1000) {
  const double r = std::round(v * unit) / unit;
  return r == 0 ? 0 : r;  // no "-0"
}
inline json Vec(const glm::dvec3& v) {
  return json::array({Round(v.x), Round(v.y), Round(v.z)});
}
inline json Euler(double pitch, double yaw, double roll = 0) {
  return json::array({Round(pitch), Round(std::remainder(yaw, 360.0)), Round(roll)});
}
inline double Rad(double deg) {
  return deg * M_PI / 180.0;
}
inline double Deg(double rad) {
  return rad * 180.0 / M_PI;
}
/// The horizontal unit vectors of a heading `yaw` (degrees, 0 along +Z).
inline glm::dvec3 Right(double yaw) {
  return {std::cos(Rad(yaw)), 0, -std::sin(Rad(yaw))};
}
inline glm::dvec3 Forward(double yaw) {
  return {std::sin(Rad(yaw)), 0, std::cos(Rad(yaw))};
}
/// `world` seen from a frame at `origin` turned by `yaw`.
inline glm::dvec3 Local(const glm::dvec3& world, const glm::dvec3& origin, double yaw) {
  const glm::dvec3 d = world - origin;
  return {glm::dot(d, Right(yaw)), d.y, glm::dot(d, Forward(yaw))};
}
inline std::string Numbered(const char* prefix, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s_%03d", prefix, n);
  return buf;
}

inline json Object(const std::string& name, const glm::dvec3& position, double yaw = 0,
                   double pitch = 0) {
  json o;
  o["name"] = name;
  o["position"] = Vec(position);
  if (yaw != 0 || pitch != 0) o["rotation"] = Euler(pitch, yaw);
  return o;
}
inline json Mesh(const char* mesh, const glm::dvec3& size, const std::string& material) {
  return {{"type", "MeshRenderer"},
          {"fields", {{"mesh", mesh}, {"size", Vec(size)}, {"material", material}}}};
}
inline json Box(const glm::dvec3& size, const glm::dvec3& center = glm::dvec3(0),
                bool trigger = false) {
  json fields = {{"size", Vec(size)}};
  if (center != glm::dvec3(0)) fields["center"] = Vec(center);
  if (trigger) fields["isTrigger"] = true;
  return {{"type", "BoxCollider"}, {"fields", fields}};
}
/// A coin's look: the disc standing on its rim, facing along the road; `CoinSpin` turns it
/// about the upright at half a turn a second (a turn about y alone, so the standing pitch never
/// changes).
inline json CoinFace() {
  return {{"name", "Face"},
          {"position", Vec(glm::dvec3(0))},
          {"rotation", Euler(90, 0)},
          {"components", json::array({Mesh("Cylinder", {0.9, 0.15, 0.9}, "course_coin")})}};
}
inline json CoinSpin() {
  return {{"type", "LoadingSpinningIcon"}, {"fields", {{"spinSpeeds", Vec({0, 180, 0})}}}};
}
/// A part that only shows: a child with a mesh.
inline json Shape(const std::string& name, const glm::dvec3& local, const char* mesh,
                  const glm::dvec3& size, const std::string& material, double pitch = 0,
                  double roll = 0) {
  json o = {{"name", name}, {"position", Vec(local)}};
  if (pitch != 0 || roll != 0) o["rotation"] = Euler(pitch, 0, roll);
  o["components"] = json::array({Mesh(mesh, size, material)});
  return o;
}

}  // namespace coursegen::parts
