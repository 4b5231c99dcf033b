// Railings: one rail per side of every fixed road piece, in the piece's own frame.
#include "Railings.h"

#include <cmath>
#include <cstdio>

namespace coursegen {
namespace {

using json = nlohmann::ordered_json;

double Mm(double v) {
  const double r = std::round(v * 1000) / 1000;
  return r == 0 ? 0 : r;
}

bool Railed(PieceKind kind) {
  return kind == PieceKind::Road || kind == PieceKind::Ramp || kind == PieceKind::Kicker ||
         kind == PieceKind::Bridge;
}

/// A point given in a piece's frame (x across, y up, z along), in course space: pitched about
/// x first, then turned by yaw, as the engine applies Euler angles.
glm::dvec3 InPiece(const Piece& p, const glm::dvec3& local) {
  const double pitch = p.pitch * M_PI / 180, yaw = p.yaw * M_PI / 180;
  const glm::dvec3 pitched{local.x, local.y * std::cos(pitch) - local.z * std::sin(pitch),
                           local.y * std::sin(pitch) + local.z * std::cos(pitch)};
  return p.center + glm::dvec3{pitched.x * std::cos(yaw) + pitched.z * std::sin(yaw), pitched.y,
                               -pitched.x * std::sin(yaw) + pitched.z * std::cos(yaw)};
}

}  // namespace

bool Railings::For(const Course& course) {
  return course.career >= 1 && course.career <= kLastRailedCareerLevel;
}

json Railings::Build(const TrackLayout& layout) {
  json group = {{"name", "Railings"}, {"children", json::array()}};
  int n = 0;
  for (const Piece& p : layout.pieces()) {
    if (!Railed(p.kind)) continue;
    const glm::dvec3 size{kThickness, kHeight, p.size.z + 2 * kOverlap};
    const json box = json::array({Mm(size.x), Mm(size.y), Mm(size.z)});
    for (double side : {-1.0, 1.0}) {
      // On the road's edge, standing on its surface.
      const glm::dvec3 at =
          InPiece(p, {side * (p.size.x - kThickness) / 2, (p.size.y + kHeight) / 2, 0});
      char name[32];
      std::snprintf(name, sizeof name, "%s_%03d", side < 0 ? "RailL" : "RailR", n);
      group["children"].push_back(
          {{"name", name},
           {"position", json::array({Mm(at.x), Mm(at.y), Mm(at.z)})},
           {"rotation", json::array({Mm(p.pitch), Mm(std::remainder(p.yaw, 360.0)), 0})},
           {"components",
            json::array(
                {{{"type", "MeshRenderer"},
                  {"fields", {{"mesh", "Box"}, {"size", box}, {"material", "course_rail"}}}},
                 {{"type", "BoxCollider"}, {"fields", {{"size", box}}}}})}});
    }
    ++n;
  }
  return group;
}

}  // namespace coursegen
