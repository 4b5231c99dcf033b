// VEX_OfferWall: subscription to the completion event and the ad-free run.
#include "ads/VEX_OfferWall.h"

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "ads/VEX_AdsManager.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Listens for rewarded-video completions while enabled and turns one into an ad-free run. The
// button's request only checks that a video can be shown and starts it; the reward arrives
// separately through the manager's event, which sets the `SessionAd` flag that the ads facade
// tests before showing banners or interstitials.
STUNT_REGISTER_COMPONENT(VEX_OfferWall, "VEX_OfferWall")

void VEX_OfferWall::Describe(platform::TypeBuilder<VEX_OfferWall>& t) {
  t.Method("ShowRewardedVideo", &VEX_OfferWall::ShowRewardedVideo);
  t.Method("RewardedVideoCompleted", &VEX_OfferWall::RewardedVideoCompleted);
}

void VEX_OfferWall::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("EnabeOfferWall", EnabeOfferWall);
  v("OfferWall", OfferWall);
}

void VEX_OfferWall::OnEnable() {
  MaxAdsManager* max = MaxAdsManager::Instance.Get();
  if (!max) {
    platform::Log::Warning("MaxAdsManager Instance Not Found !");
    return;
  }
  max->OnRewardedAdCompletedEvent.Add(this, &VEX_OfferWall::RewardedVideoCompleted);
  // Remembers which manager took the subscription, so OnDisable removes the handler from that same
  // object even if `MaxAdsManager::Instance` has changed since. With no manager at enable time
  // this stays empty and OnDisable has nothing to remove.
  subscribedTo_ = max;
}

void VEX_OfferWall::OnDisable() {
  if (MaxAdsManager* max = subscribedTo_.Get()) {
    max->OnRewardedAdCompletedEvent.Remove(this, &VEX_OfferWall::RewardedVideoCompleted);
  }
  subscribedTo_ = nullptr;
}

void VEX_OfferWall::OnStart() {
  if (platform::GameObject* wall = OfferWall.Get()) wall->SetActive(false);
  if (OfferWall && !GameManager::Instance().SessionAd) StartRoutine(WaitOnStart());
}

// The panel's opening moment; it waits and ends, opening nothing by itself.
platform::Routine VEX_OfferWall::WaitOnStart() {
  co_await platform::Seconds(2);
}

void VEX_OfferWall::ShowRewardedVideo() {
  MaxCallerManager* caller = MaxCallerManager::instance.Get();
  MaxAdsManager* max = MaxAdsManager::Instance.Get();
  if (!caller || !max) {
    platform::Log::Warning("Ads Instance Not Found !");
    return;
  }
  if (world().services().device.Reachability() == platform::InternetReachability::NotReachable) {
    return;
  }
  if (!max->IsRewardedAdAvailable()) {
    platform::Log::Info("Rewarded Video Not Available");
    return;
  }
  // Set before the video starts, so the flag already holds this panel's value when the completion
  // comes in.
  caller->isrewardedForMode = false;
  max->ShowRewarded();
}

void VEX_OfferWall::RewardedVideoCompleted() {
  // The flag goes first: from here ShowBanner returns early, so the banner hidden next can't be
  // brought back through the facade.
  GameManager::Instance().SessionAd = true;
  VEX_AdsManager::HideBanner();
  if (platform::GameObject* wall = OfferWall.Get()) wall->SetActive(false);
}
