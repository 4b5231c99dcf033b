// CameraAngleChanger: the slow-motion view and its reset.
#include "course/CameraAngleChanger.h"

#include "course/CourseCar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

// Slows time and swings the chase camera while the player's car performs a stunt, then undoes
// both. OnTriggerEnter applies the change and schedules ResetCamera by name, so the name
// registered in Describe must match.
STUNT_REGISTER_COMPONENT(CameraAngleChanger, "CameraAngleChanger")

void CameraAngleChanger::Describe(platform::TypeBuilder<CameraAngleChanger>& t) {
  t.Method("ResetCamera", &CameraAngleChanger::ResetCamera);
}

void CameraAngleChanger::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v.Runtime("playerCamera", playerCamera);
  v("cameraPositionToReach", cameraPositionToReach);
  v("resetTime", resetTime);
  v("slowDownTimescale", slowDownTimescale);
}

void CameraAngleChanger::OnStart() {
  if (!playerCamera) playerCamera = world().FindFirst<platform::ChaseCamera>();
}

void CameraAngleChanger::OnTriggerEnter(platform::Collider& other) {
  if (!CourseCar::Body(other)) return;
  // Time slows even when the camera or pose is missing; the reset is scheduled in either case, so
  // normal speed returns.
  world().time().SetTimeScale(slowDownTimescale);
  platform::ChaseCamera* camera = playerCamera.Get();
  const platform::GameObject* pose = cameraPositionToReach.Get();
  if (camera && pose) {
    camera->SetPivot(pose->transform().localPosition(), pose->transform().localRotation());
  } else {
    platform::Log::Error("CameraAngleChanger: ", gameObject().path(),
                         " has no camera or no pose to reach !");
  }
  // The delay counts game time: with the defaults, 2 s at half speed last 4 s on the clock.
  Schedule("ResetCamera", resetTime);
}

void CameraAngleChanger::ResetCamera() {
  if (platform::ChaseCamera* camera = playerCamera.Get()) camera->ResetPivot();
  world().time().SetTimeScale(1);
}
