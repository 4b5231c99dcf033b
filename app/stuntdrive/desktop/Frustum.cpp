// Frustum: planes from the rows of the matrix (left, right, bottom, top, near, far).
#include "desktop/Frustum.h"

namespace app {

Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);  // rows of m as columns of t
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::Overlaps(const platform::Vector3& c, float radius) const {
  for (const glm::vec4& p : planes_) {
    if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace app
