// AdSdks: the simulated network wired to the world's time and application pause.
#include "platform/sdk/AdSdks.h"

#include "platform/core/World.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/services/Services.h"

namespace platform {

AdSdks::AdSdks(World& world) : world_(world), network_(std::make_unique<SimulatedAdNetwork>()) {
  network_->SetApplicationPauseHook([this](bool paused) { world_.SetApplicationPaused(paused); });
}

AdSdks::~AdSdks() = default;

MediationSdk& AdSdks::mediation() {
  return network_->mediation();
}
BidderSdk& AdSdks::bidder() {
  return network_->bidder();
}
MobileAdsSdk& AdSdks::mobileAds() {
  return network_->mobileAds();
}
ConsentFormSdk& AdSdks::consentForm() {
  return network_->consentForm();
}
AttributionSdk& AdSdks::attribution() {
  return network_->attribution();
}

void AdSdks::OnInput() {
  const Time& time = world_.time();
  network_->Advance(time.deltaTime(), time.realDeltaTime());
  TakeBackKey();
}

void AdSdks::TakeBackKey() {
  if (!network_->showing()) return;
  // The ad covers the game and takes the back key (Escape on a keyboard): the game below
  // does not see it, and the ad closes once its close button is shown.
  bool back = world_.input().TakeKeyDown(Key::Escape);
  if (world_.hasServices()) {
    Application& application = world_.services().application;
    back = application.BackKeyPressed() || back;
    application.SetBackKeyPressed(false);
  }
  const ScreenAd ad = network_->screenAd();
  if (back && !ad.consentForm && ad.secondsLeft <= SimulatedAdNetwork::kTimeEpsilon) {
    network_->Close();
  }
}

}  // namespace platform
