// AdSdks: the simulated network wired to the world's time and application pause.
#include "platform/sdk/AdSdks.h"

#include "platform/core/World.h"
#include "platform/sdk/SimulatedAdNetwork.h"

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
}

}  // namespace platform
