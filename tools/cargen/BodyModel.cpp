// BodyModel: lofted rings of points joined by flat-shaded quads, capped at the ends.
#include "BodyModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cargen {
namespace {

using json = nlohmann::ordered_json;

struct P {
  double x, y, z;
};
P operator-(P a, P b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
P Cross(P a, P b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Flat-shaded triangles: every triangle has its own three vertices and its face normal.
class Mesh {
 public:
  void Triangle(P a, P b, P c) {
    P n = Cross(b - a, c - a);
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (len < 1e-9) return;
    n = {n.x / len, n.y / len, n.z / len};
    for (P p : {a, b, c}) {
      for (double v : {p.x, p.y, p.z}) positions_.push_back(Round(v));
      for (double v : {n.x, n.y, n.z}) normals_.push_back(Round(v));
      triangles_.push_back(triangles_.size());
    }
  }
  void Quad(P a, P b, P c, P d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  /// Joins ring i to ring i + 1 (rings of equal size, closed loops), and caps the first and last.
  void Loft(const std::vector<std::vector<P>>& rings) {
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
      const auto &a = rings[i], &b = rings[i + 1];
      for (size_t j = 0; j < a.size(); ++j) {
        const size_t k = (j + 1) % a.size();
        Quad(a[j], a[k], b[k], b[j]);
      }
    }
    Cap(rings.front(), false);
    Cap(rings.back(), true);
  }
  json Document() const {
    return {{"positions", positions_}, {"normals", normals_}, {"triangles", triangles_}};
  }

 private:
  void Cap(const std::vector<P>& ring, bool flip) {
    P c{0, 0, 0};
    for (P p : ring) c = {c.x + p.x, c.y + p.y, c.z + p.z};
    c = {c.x / double(ring.size()), c.y / double(ring.size()), c.z / double(ring.size())};
    for (size_t j = 0; j < ring.size(); ++j) {
      const P a = ring[j], b = ring[(j + 1) % ring.size()];
      if (flip) {
        Triangle(c, b, a);
      } else {
        Triangle(c, a, b);
      }
    }
  }

  std::vector<double> positions_, normals_;
  std::vector<size_t> triangles_;
};

/// A box section with cut corners: half width w, from y0 to y1, corners cut by b, at z.
std::vector<P> Section(double w, double y0, double y1, double b, double z) {
  b = std::min({b, w * 0.9, (y1 - y0) * 0.45});
  return {{-w + b, y0, z}, {w - b, y0, z},  {w, y0 + b, z},  {w, y1 - b, z},
          {w - b, y1, z},  {-w + b, y1, z}, {-w, y1 - b, z}, {-w, y0 + b, z}};
}

double Smooth(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

/// A small fixed spread from the index: -1..1.
double Spread(int index, int salt) {
  const unsigned h = unsigned(index + 1) * 2654435761u ^ unsigned(salt) * 40503u;
  return double((h >> 8) % 2001) / 1000.0 - 1.0;
}

}  // namespace

double Round(double v) {
  const double r = std::round(v * 1000) / 1000;
  return r == 0 ? 0 : r;
}

BodyShape BodyShape::Vary(BodyShape s, int index) {
  s.noseDrop *= 1 + 0.25 * Spread(index, 1);
  s.tailDrop *= 1 + 0.25 * Spread(index, 2);
  s.bevel *= 1 + 0.3 * Spread(index, 3);
  s.rake *= 1 + 0.3 * Spread(index, 4);
  return s;
}

json BodyModel::Hull(const BodyShape& s) {
  const double L = s.length, W = s.width / 2, y0 = s.bottom, y1 = s.bottom + s.height;
  const double b = s.bevel * std::min(s.height, s.width);
  // From the tail (t = 0) to the nose (t = 1).
  const double stations[] = {0, 0.03, 0.1, 0.25, 0.5, 0.72, 0.88, 0.97, 1};
  std::vector<std::vector<P>> rings;
  for (double t : stations) {
    const double end = std::max(Smooth(0.85, 1, t), Smooth(0.15, 0, t));
    const double top = y1 - s.noseDrop * Smooth(0.62, 1, t) - s.tailDrop * Smooth(0.3, 0, t);
    const double w = W * (1 - 0.1 * end);
    const double bottom = y0 + 0.06 * end;
    rings.push_back(Section(w, bottom, std::max(top, bottom + 0.1), b * (1 + end), L * (t - 0.5)));
  }
  Mesh m;
  m.Loft(rings);
  return m.Document();
}

json BodyModel::Cabin(const BodyShape& s) {
  const double foot = s.bottom + s.height, roof = foot + s.cabinHeight;
  const double half = s.cabinLength / 2, w = s.cabinWidth / 2;
  const double front = s.cabinOffset + half, rear = s.cabinOffset - half;
  // The roof: drawn in at both screens, the windscreen leaning more.
  const double roofFront = front - s.cabinLength * s.rake,
               roofRear = rear + s.cabinLength * s.rake * 0.5;
  const double wr = w * 0.86;
  const std::vector<P> footRing = {
      {-w, foot, rear}, {w, foot, rear}, {w, foot, front}, {-w, foot, front}};
  const std::vector<P> roofRing = {
      {-wr, roof, roofRear}, {wr, roof, roofRear}, {wr, roof, roofFront}, {-wr, roof, roofFront}};
  Mesh m;
  m.Loft({footRing, roofRing});
  return m.Document();
}

}  // namespace cargen
