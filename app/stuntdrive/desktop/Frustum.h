// Frustum: the six planes of a view-projection matrix (OpenGL clip space, -w..w in depth), for
// testing bounding spheres before drawing them.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace app {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  /// Whether any part of the sphere may be inside.
  bool Overlaps(const platform::Vector3& center, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};
};

}  // namespace app
