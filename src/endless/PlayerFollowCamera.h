// PlayerFollowCamera: the endless chase camera. It follows the car tagged "Player" from behind
// and above but keeps its own x, so it never swings with the lane changes; it widens its view
// while the booster runs or the car flies, and shakes around a barrel roll and on a hit.
#pragma once

#include "game/FollowCameraLink.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/fx/CameraShaker.h"
#include "platform/render/Camera.h"

class PlayerFollowCamera : public platform::Component, public FollowCameraLink {
  STUNT_COMPONENT(PlayerFollowCamera, platform::Component)

 public:
  /// The first follow camera started; null once its scene is gone.
  static platform::Ref<PlayerFollowCamera> instance;

  static void Describe(platform::TypeBuilder<PlayerFollowCamera>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnAfterFrame() override;

  /// Follows whatever object carries the tag "Player" now (the truck loader swaps the car).
  void FindTarget() override;
  void StartCameraShakeSustained() override;
  void StopCameraShake() override;
  void ShakeOneTime();
  void InitCameraShaker();

  platform::Ref<platform::GameObject> target;
  /// Metres above and behind the target.
  float height = 4;
  float distance = 9;
  /// Pitch of the camera, degrees.
  float yawAngle = 12;
  /// Field-of-view targets, degrees: normal, booster, flight.
  float minFov = 60;
  float maxFov = 75;
  float FlymaxFov = 70;
  float currentFov = 60;
  /// The camera's x at creation; it stays there.
  float defaultPosX = 0;
  platform::Ref<platform::Camera> _camera;
  platform::Ref<platform::CameraShaker> _shaker;
  bool shakeInProcess = false;

 private:
  void PlaySound();
  platform::ShakeHandle _shakerInstance;
};
