// Bounds: containment, intersection and nearest points of world boxes.
#include "platform/physics/Bounds.h"

namespace platform {

// Tests, clamps to and grows axis-aligned boxes, counting their faces as part of them.
bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  // Boxes meet when their centres are no further apart on each axis than the summed half sizes: 1
  // and 2 still touch at distance 3.
  Vector3 d = glm::abs(center - o.center);
  Vector3 e = extents + o.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  return glm::clamp(p, min(), max());
}

void Bounds::Encapsulate(const Vector3& p) {
  Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  *this = FromMinMax(lo, hi);
}

}  // namespace platform
