// ChaseCamera: a camera rig that follows a target car from behind and above, with damping. The
// rig's `pivot` child carries the view camera; its local pose can be switched for another
// angle and reset. The rig works out `fieldOfView` (degrees) for the camera to use; game code
// may also set it. With no target (cleared, or the car destroyed) the rig stays where it is.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

class CarController;

class ChaseCamera : public Component {
  STUNT_COMPONENT(ChaseCamera, Component)

  void Reflect(FieldVisitor& v) override;
  void OnStart() override;
  void OnAfterFrame() override;

  CarController* target() const { return target_.Get(); }
  /// Follows `car` (null clears the target), placing the rig behind it at once.
  void SetTarget(CarController* car);
  void ClearTarget() { target_ = nullptr; }
  /// Moves the pivot to a local pose (a course camera angle).
  void SetPivot(const Vector3& localPosition, const Quaternion& localRotation);
  /// Puts the pivot back at the zero position and identity rotation.
  void ResetPivot() { SetPivot(Vector3(0), math::Identity()); }
  /// Places the rig at its resting place behind the target now.
  void Snap();

  Ref<GameObject> pivot;
  /// Metres behind and above the target.
  float distance = 6;
  float height = 2.5f;
  /// Height above the target's origin the rig looks at.
  float lookHeight = 1;
  /// How quickly the rig closes on its place and turns (per second).
  float positionDamping = 6;
  float rotationDamping = 4;
  float fieldOfView = 60;

 private:
  Vector3 DesiredPosition(const Transform& car) const;
  Ref<CarController> target_;
};

}  // namespace platform
