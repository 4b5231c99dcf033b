// CameraAngleChanger: a slow-motion zone. When the player's car drives in, time runs at half
// speed and the chase camera's pivot swings to another angle on the car (a side or front view
// of the stunt ahead); after `resetTime` seconds of game time both come back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"

class CameraAngleChanger : public platform::Component {
  STUNT_COMPONENT(CameraAngleChanger, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<CameraAngleChanger>& t);
  void Reflect(platform::FieldVisitor& v) override;
  /// Finds the chase camera.
  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  /// The pivot back at rest, time at full speed.
  void ResetCamera();

  platform::Ref<platform::ChaseCamera> playerCamera;
  /// Its local position and rotation are the pivot pose to switch to.
  platform::Ref<platform::GameObject> cameraPositionToReach;
  /// Seconds of game time before the view comes back.
  float resetTime = 2;
  float slowDownTimescale = 0.5f;
};
