// PlayerFollowCamera: following at a fixed x, field of view and shakes.
#include "endless/PlayerFollowCamera.h"

#include <glm/glm.hpp>

#include "endless/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/AudioSource.h"

// Places the camera from the target's position after each frame and eases the view toward an angle
// picked from the run's state. OnCreate has to come before the first follow step, because it reads
// the starting x and finds the camera and shaker that zoom and shakes depend on. The sustained
// shake leaves a handle and the shakeInProcess flag behind, through which it is later faded out.
STUNT_REGISTER_COMPONENT(PlayerFollowCamera, "PlayerFollowCamera")

platform::Ref<PlayerFollowCamera> PlayerFollowCamera::instance;

namespace {
// Emptying the reference matters because OnStart claims it only while it is null.
const bool g_playerFollowCameraRegistered = platform::ProcessStatics::Register(
    "PlayerFollowCamera", [] { PlayerFollowCamera::instance = nullptr; });
const platform::Vector3 kOnes{1, 1, 1};
}  // namespace

void PlayerFollowCamera::Describe(platform::TypeBuilder<PlayerFollowCamera>& t) {
  t.Method("FindTarget", &PlayerFollowCamera::FindTarget)
      .Method("StartCameraShakeSustained", &PlayerFollowCamera::StartCameraShakeSustained)
      .Method("StopCameraShake", &PlayerFollowCamera::StopCameraShake)
      .Method("ShakeOneTime", &PlayerFollowCamera::ShakeOneTime)
      .Method("InitCameraShaker", &PlayerFollowCamera::InitCameraShaker);
}

void PlayerFollowCamera::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("target", target);
  v("height", height);
  v("distance", distance);
  v("yawAngle", yawAngle);
  v("minFov", minFov);
  v("maxFov", maxFov);
  v("FlymaxFov", FlymaxFov);
  v.Runtime("currentFov", currentFov);
  v.Runtime("defaultPosX", defaultPosX);
  v.Runtime("shakeInProcess", shakeInProcess);
}

void PlayerFollowCamera::OnCreate() {
  defaultPosX = transform().position().x;
  _camera = gameObject().GetComponentInChildren<platform::Camera>(true);
  _shaker = gameObject().GetComponentInChildren<platform::CameraShaker>(true);
}

void PlayerFollowCamera::OnStart() {
  if (!instance) instance = this;
  FindTarget();
}

void PlayerFollowCamera::FindTarget() {
  platform::GameObject* player = world().FindWithTag("Player");
  target = player;
}

void PlayerFollowCamera::OnAfterFrame() {
  platform::GameObject* followed = target.Get();
  if (!followed || !followed->activeInHierarchy()) {
    // The car is hidden at the end of a run: the camera waits where it is.
    if (!followed) FindTarget();
    // A target found just now is first followed in the next frame, since both cases leave here.
    return;
  }
  const platform::Vector3 at = followed->transform().position();
  // With the defaults, a car at y 1 and z 100 puts the camera at y 5 and z 91.
  transform().SetPosition({defaultPosX, at.y + height, at.z - distance});
  transform().SetRotation(platform::math::FromEuler({yawAngle, 0, 0}));
  const GameplayController* run = GameplayController::Instance.Get();
  // The booster wins over flight when both hold; without a controller the normal angle applies.
  if (run && run->IsBoosterActive()) {
    currentFov = maxFov;
  } else if (run && run->_isFly) {
    currentFov = FlymaxFov;
  } else {
    currentFov = minFov;
  }
  if (platform::Camera* camera = _camera.Get()) {
    // Closes part of the gap per frame: from 60 toward 75 at 60 frames a second the first step is
    // 15 * 0.5 / 60 = 0.125 degrees, and later steps shrink.
    camera->fieldOfView =
        glm::mix(camera->fieldOfView, currentFov, 0.5f * world().time().deltaTime());
  }
}

void PlayerFollowCamera::PlaySound() {
  platform::Camera* camera = _camera.Get();
  if (auto* source = camera ? camera->GetComponent<platform::AudioSource>() : nullptr) {
    source->Play();
  }
}

// Keeps the handle, so StopCameraShake can fade this shake, whereas ShakeOneTime drops its own.
void PlayerFollowCamera::InitCameraShaker() {
  if (platform::CameraShaker* shaker = _shaker.Get()) {
    _shakerInstance = shaker->ShakeOnce(1, 50, 0.1f, 0.1f, kOnes, {10, 10, 10});
  }
}

void PlayerFollowCamera::ShakeOneTime() {
  PlaySound();
  if (platform::CameraShaker* shaker = _shaker.Get()) {
    shaker->ShakeOnce(1, 50, 0.1f, 0.1f, kOnes, {10, 10, 10});
  }
}

void PlayerFollowCamera::StartCameraShakeSustained() {
  // A second start would overwrite the handle of the running shake, which could then no longer be
  // faded out.
  if (shakeInProcess) return;
  PlaySound();
  if (platform::CameraShaker* shaker = _shaker.Get()) {
    _shakerInstance = shaker->StartShake(0.2f, 20, 0.1f, kOnes, {0.3f, 0.3f, 0});
  }
  shakeInProcess = true;
}

void PlayerFollowCamera::StopCameraShake() {
  if (!_shakerInstance.IsValid()) return;
  // Cleared as the fade begins, so a new sustained shake may start while the old one dies down.
  shakeInProcess = false;
  _shakerInstance.SetDeleteOnInactive(false);
  _shakerInstance.StartFadeOut(0.5f);
}
