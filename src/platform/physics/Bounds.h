// Bounds: an axis-aligned box in world space (a collider's bounds, overlap tests).
#pragma once

#include "platform/core/Math.h"

namespace platform {

struct Bounds {
  Vector3 center{0, 0, 0};
  /// Half the size on each axis (metres).
  Vector3 extents{0, 0, 0};

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    return Bounds((min + max) * 0.5f, max - min);
  }

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  /// True when the point lies inside or on the box.
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& other) const;
  /// The point of the box nearest to `p` (`p` itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  /// Grows the box to hold `p`.
  void Encapsulate(const Vector3& p);
};

}  // namespace platform
