// Vectors, quaternions and colours used across the engine, and the Euler-angle convention.
//
// World axes: +X right, +Y up, +Z forward. Euler angles are in degrees and applied in the order
// Z (roll), then X (pitch), then Y (yaw): rotation = Ry(y) * Rx(x) * Rz(z). A positive yaw turns
// forward (+Z) towards right (+X); a positive pitch turns forward towards down (-Y).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

/// RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

namespace math {

/// Metres per second to kilometres per hour.
inline constexpr float kToKmh = 3.6f;
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kRight{1, 0, 0};

/// Rotation from Euler angles in degrees (see the convention above).
Quaternion FromEuler(const Vector3& degrees);
/// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 ToEuler(const Quaternion& rotation);
/// Identity rotation.
inline Quaternion Identity() {
  return Quaternion(1, 0, 0, 0);
}
/// Rotation that turns +Z to `forward` with +Y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

}  // namespace math
}  // namespace platform
