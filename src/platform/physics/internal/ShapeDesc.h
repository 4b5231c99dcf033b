// ShapeDesc: a collider's shape in its object's local space, unscaled — what the colliders
// describe and the shape factory, bounds and nearest-point code read.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform::physics_internal {

struct ShapeDesc {
  enum class Kind { None, Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::None;
  Vector3 center{0, 0, 0};
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};           // box
  float radius = 0.5f;                             // sphere, capsule
  float height = 2;                                // capsule, end to end
  int axis = 1;                                    // capsule: 0 X, 1 Y, 2 Z
  const std::vector<Vector3>* vertices = nullptr;  // mesh
  const std::vector<int>* triangles = nullptr;
  bool convex = false;
};

}  // namespace platform::physics_internal
