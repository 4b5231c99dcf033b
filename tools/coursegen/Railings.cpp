// Railings: one rail box per side between consecutive samples of fixed road.
#include "Railings.h"

#include <cmath>

#include "TemplateParts.h"

namespace coursegen {
namespace {

using namespace parts;

/// The point on the road's edge at a sample, on `side` (-1 left, +1 right), at the rail's
/// middle across.
glm::dvec3 Edge(const Sample& s, double side) {
  return s.position + Right(s.yaw) * (side * (s.width - Railings::kThickness) / 2);
}

json Rail(const std::string& name, const glm::dvec3& from, const glm::dvec3& to) {
  const glm::dvec3 d = to - from;
  const double flat = std::hypot(d.x, d.z);
  // Half a thickness past each end, so that neighbouring boxes meet at the joints.
  const glm::dvec3 size{Railings::kThickness, Railings::kHeight,
                        glm::length(d) + Railings::kThickness};
  const glm::dvec3 middle = (from + to) * 0.5 + glm::dvec3(0, Railings::kHeight / 2, 0);
  return {{"name", name},
          {"position", Vec(middle)},
          {"rotation",
           json::array({Round(-Deg(std::atan2(d.y, flat))), Round(Deg(std::atan2(d.x, d.z))), 0})},
          {"components",
           json::array(
               {{{"type", "MeshRenderer"},
                 {"fields", {{"mesh", "Box"}, {"size", Vec(size)}, {"material", "course_rail"}}}},
                // Smooth: a car that runs wide slides along the rail instead of sticking to it.
                {{"type", "BoxCollider"}, {"fields", {{"size", Vec(size)}, {"friction", 0}}}}})}};
}

/// Whether `p` lies on a hazard strip beside the road, or within a metre of one.
bool BesideHazard(const TrackLayout& layout, const glm::dvec3& p) {
  for (const CrashZone& z : layout.crashZones()) {
    if (!z.visible) continue;
    const double yaw = z.yaw * M_PI / 180;
    const glm::dvec3 d = p - z.center;
    // Into the zone's own axes: x across, z along.
    const double across = d.x * std::cos(yaw) - d.z * std::sin(yaw);
    const double along = d.x * std::sin(yaw) + d.z * std::cos(yaw);
    if (std::abs(across) <= z.size.x / 2 + 1 && std::abs(along) <= z.size.z / 2 + 1) return true;
  }
  return false;
}

}  // namespace

bool Railings::For(const Course& course) {
  return course.career >= 1 || course.megaramp >= 1;
}

json Railings::Build(const TrackLayout& layout) {
  json group = {{"name", "Railings"}, {"children", json::array()}};
  const std::vector<Sample>& samples = layout.samples();
  int n = 0;
  for (size_t i = 0; i + 1 < samples.size(); ++i) {
    const Sample& a = samples[i];
    const Sample& b = samples[i + 1];
    if (a.surface != Surface::Road || b.surface != Surface::Road) continue;
    for (double side : {-1.0, 1.0}) {
      if (BesideHazard(layout, (Edge(a, side) + Edge(b, side)) * 0.5)) continue;
      group["children"].push_back(
          Rail(Numbered(side < 0 ? "RailL" : "RailR", n), Edge(a, side), Edge(b, side)));
    }
    ++n;
  }
  return group;
}

}  // namespace coursegen
