// Rect and UiMap: the value types of canvas geometry. Screen coordinates are pixels with the
// origin at the bottom left, like the pointer.
#pragma once

#include <algorithm>

#include "platform/core/Math.h"

namespace platform {

/// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges count as inside, so buttons that touch share their border.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  static Rect FromCorners(Vector2 a, Vector2 b) {
    Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  bool operator==(const Rect&) const = default;
};

/// Layout space to screen: a scale then an offset, composed down the hierarchy from the local
/// scales of the rect transforms (rotation is left to the renderer).
struct UiMap {
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};

  Vector2 Apply(Vector2 p) const { return offset + p * scale; }
  Rect Apply(const Rect& r) const { return Rect::FromCorners(Apply(r.min()), Apply(r.max())); }
  /// The layout point that maps to `p`; a zero scale maps everything to the offset.
  Vector2 Inverse(Vector2 p) const {
    return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0,
            scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
  }
  /// This map after `inner` (inner applies first).
  UiMap Then(const UiMap& inner) const {
    return {offset + inner.offset * scale, scale * inner.scale};
  }
};

}  // namespace platform
