// ReviveController: the video button, the refusal and the revive paid by a completed video.
#include "endless/ReviveController.h"

#include "ads/MaxAdsManager.h"
#include "ads/VEX_AdsManager.h"
#include "course/Player.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

STUNT_REGISTER_COMPONENT(ReviveController, "ReviveController")

platform::Ref<ReviveController> ReviveController::instance;

namespace {
const bool g_reviveControllerRegistered = platform::ProcessStatics::Register(
    "ReviveController", [] { ReviveController::instance = nullptr; });
}  // namespace

void ReviveController::Describe(platform::TypeBuilder<ReviveController>& t) {
  t.Method("ShowReviveVide", &ReviveController::ShowReviveVide)
      .Method("VideoCompleted", &ReviveController::VideoCompleted)
      .Method("ReviveNothanks", &ReviveController::ReviveNothanks)
      .Shows("RevivePannel");
}

void ReviveController::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("RevivePannel", RevivePannel);
  v("nos", nos);
}

void ReviveController::OnCreate() {
  (void)g_reviveControllerRegistered;
  instance = this;
}

void ReviveController::OnEnable() {
  if (MaxAdsManager* max = MaxAdsManager::Instance.Get()) {
    max->OnRewardedAdCompletedEvent.Add(this, &ReviveController::VideoCompleted);
    subscribedTo_ = max;
  } else {
    platform::Log::Warning("MaxAdsManager Instance Not Found ! Revive videos cannot pay");
  }
}

void ReviveController::OnDisable() {
  if (MaxAdsManager* max = subscribedTo_.Get()) {
    max->OnRewardedAdCompletedEvent.Remove(this, &ReviveController::VideoCompleted);
  }
  subscribedTo_ = nullptr;
}

void ReviveController::ShowReviveVide() {
  PreferenceKeys::Video.Set(world().services().preferences, kReviveVideo);
  // Offline or with no video ready this shows nothing and the panel stays up.
  VEX_AdsManager::ShowRewardedVideo();
}

void ReviveController::VideoCompleted() {
  // The marker is never cleared, so once a revive video was asked for, any later video that
  // completes while this offer is enabled also revives.
  if (PreferenceKeys::Video.Get(world().services().preferences) != kReviveVideo) return;
  if (platform::GameObject* panel = RevivePannel.Get()) panel->SetActive(false);
  ++Player::RevivalPanneloption;
  if (Player* car = Player::instance.Get()) {
    car->ResetRevive();
  } else {
    platform::Log::Error("ReviveController: no player car to revive !");
  }
}

void ReviveController::ReviveNothanks() {
  if (platform::GameObject* panel = RevivePannel.Get()) panel->SetActive(false);
  if (Player* car = Player::instance.Get()) {
    car->GameOver();
  } else {
    platform::Log::Error("ReviveController: no player car to end the run of !");
  }
}
