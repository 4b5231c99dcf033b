// RigidBody: makes its object (and the colliders on it and below it) move under physics.
// After every physics step the body's pose is written to its transform; when game code moves
// the transform itself (or puts one of its parents somewhere else), the body is teleported
// there at the next step and keeps its velocity. A parent that moves it only a little per step
// (a deck, a lifter) carries it through contact instead, as any moving ground does: friction
// and the wheels' grip take it along, and it leaves with the speed it was carried at. A kinematic
// body is moved only by MovePosition / MoveRotation or its transform; it pushes dynamic bodies but
// nothing pushes it.
//
// Units: metres, seconds, kilograms, newtons; angular values in radians per second.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {

namespace physics_internal {
struct BodyProxy;
}

enum class ForceMode : uint8_t {
  Force,           ///< continuous force (N), applied over the next step, scaled by 1 / mass
  Acceleration,    ///< continuous acceleration (m/s²), ignores mass
  Impulse,         ///< instant impulse (N·s), changes velocity by value / mass
  VelocityChange,  ///< instant velocity change (m/s), ignores mass
};

/// Freeze flags: which world axes the body may not move along or turn about.
enum RigidBodyConstraints : uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class RigidBody : public Component {
  STUNT_COMPONENT(RigidBody, Component)

  ~RigidBody() override;

  // Settings.
  float mass() const { return mass_; }
  void SetMass(float kg);
  /// Linear drag: each step the velocity is divided by (1 + drag x step).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// Spin is clamped to this (radians per second).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t freezeFlags);
  /// Centre of mass in the object's local space (metres).
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vector3& local);
  /// Below this speed (m/s, and the same in rad/s for spin) for a while the body sleeps;
  /// 0 keeps it awake.
  float sleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float speed);

  // State.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  /// The body's pose as physics sees it (the transform's pose after a step).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Centre of mass in world space.
  Vector3 worldCenterOfMass() const;
  /// Velocity of the body's material at a world point (m/s).
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Forces.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  /// Moves the body to the pose at the next step. A kinematic body gets the velocity that move
  /// takes, so it carries and pushes what it touches; a dynamic one is placed there.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(FieldVisitor& v) override;

 private:
  friend struct physics_internal::BodyProxy;
  friend class PhysicsWorldAccess;
  void Changed(bool refilter);
  physics_internal::BodyProxy* Built() const;

  physics_internal::BodyProxy* proxy_ = nullptr;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  uint32_t constraints_ = kFreezeNone;
  Vector3 centerOfMass_{0, 0, 0};
  float sleepThreshold_ = 0.1f;
  // Kept while the body is not in the physics world (before its first step, or disabled).
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  // Freeze flags as content writes them.
  bool freezePositionX_ = false, freezePositionY_ = false, freezePositionZ_ = false;
  bool freezeRotationX_ = false, freezeRotationY_ = false, freezeRotationZ_ = false;
};

}  // namespace platform
