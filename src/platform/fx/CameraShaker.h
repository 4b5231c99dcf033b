// CameraShaker: shakes the camera it sits on. Each shake has a magnitude, a roughness (how fast
// it jitters), fade-in and fade-out times, and position and rotation influences (metres and
// degrees per unit of magnitude). The sum of the running shakes is added to the object's local
// pose after every frame and taken off again before the next one is added, so the camera never
// drifts; a pose written by someone else in between is kept as the new base. The noise is a
// smooth gradient noise from the shaker's seed, so runs repeat exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class CameraShaker;

enum class ShakeState { FadingIn, Sustained, FadingOut, Inactive };

/// A running (or kept) shake of a shaker; reads as gone once the shake was removed.
class ShakeHandle {
 public:
  ShakeHandle() = default;
  bool IsValid() const;
  ShakeState state() const;
  /// Fades the shake out over `seconds` (0 stops it at once).
  void StartFadeOut(float seconds);
  void StartFadeIn(float seconds);
  /// False keeps the shake in the shaker's list once it has faded out, to fade it in again.
  void SetDeleteOnInactive(bool remove);
  float currentMagnitude() const;

 private:
  friend class CameraShaker;
  ShakeHandle(CameraShaker* shaker, uint32_t id);
  Ref<CameraShaker> shaker_;
  uint32_t id_ = 0;
};

class CameraShaker : public Component {
  STUNT_COMPONENT(CameraShaker, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;
  void OnAfterFrame() override;
  void OnDisable() override;

  Vector3 defaultPositionInfluence{0.15f, 0.15f, 0.15f};
  Vector3 defaultRotationInfluence{1, 1, 1};
  int seed = 1;

  /// Fades in, then straight out again.
  ShakeHandle ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
  ShakeHandle ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut,
                        const Vector3& positionInfluence, const Vector3& rotationInfluence);
  /// Fades in and stays until faded out through its handle.
  ShakeHandle StartShake(float magnitude, float roughness, float fadeIn);
  ShakeHandle StartShake(float magnitude, float roughness, float fadeIn,
                         const Vector3& positionInfluence, const Vector3& rotationInfluence);

  /// Shakes in the list, including kept inactive ones.
  int shakeCount() const { return static_cast<int>(shakes_.size()); }
  /// The offset added to the local pose after the last frame.
  Vector3 positionOffset() const { return appliedPosition_; }
  Vector3 rotationOffset() const { return appliedRotation_; }

 private:
  friend class ShakeHandle;
  struct Shake {
    uint32_t id = 0;
    float magnitude = 1;
    float roughness = 1;
    Vector3 positionInfluence{0};
    Vector3 rotationInfluence{0};
    float fade = 0;        // 0..1
    float fadeInTime = 0;  // seconds for a full fade
    float fadeOutTime = 0;
    bool fadingIn = true;
    bool fadingOut = false;
    bool sustain = false;
    bool deleteOnInactive = true;
    float tick = 0;
  };
  Shake* Find(uint32_t id);
  ShakeHandle Add(Shake shake);
  void RemoveOffset();
  static ShakeState StateOf(const Shake& s);

  std::vector<Shake> shakes_;
  uint32_t nextId_ = 1;
  float noiseOffset_ = 0;
  Vector3 appliedPosition_{0};
  Vector3 appliedRotation_{0};
  Quaternion appliedQuat_{1, 0, 0, 0};
  Vector3 leftPosition_{0};  // the local pose we left, to see whether someone moved it
  Quaternion leftRotation_{1, 0, 0, 0};
  Vector3 basePosition_{0};  // the pose before the offset
  Quaternion baseRotation_{1, 0, 0, 0};
  bool applied_ = false;
};

}  // namespace platform
