// AdSdks: the simulated network wired to the world's time and application pause.
#include "platform/sdk/AdSdks.h"

#include "platform/core/World.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedConsentForm.h"
#include "platform/services/Services.h"

namespace platform {
namespace {
// Where the consent form keeps the user's choice on the device, as the real SDK does in its
// own storage: the game never reads this key.
constexpr std::string_view kConsentChoiceKey = "SimulatedConsentForm.choice";
}  // namespace

AdSdks::AdSdks(World& world) : world_(world), network_(std::make_unique<SimulatedAdNetwork>()) {
  network_->SetApplicationPauseHook([this](bool paused) { world_.SetApplicationPaused(paused); });
  if (world_.hasServices()) {
    Services& services = world_.services();
    network_->simulatedConsentForm().SetOnline([&services] {
      return services.device.Reachability() != InternetReachability::NotReachable;
    });
    PreferenceStore& store = services.preferences;
    network_->simulatedConsentForm().SetStorage(
        [&store] {
          const int kept = store.GetInt(kConsentChoiceKey);
          const bool known = kept == static_cast<int>(ConsentChoice::Personalised) ||
                             kept == static_cast<int>(ConsentChoice::NonPersonalised);
          return known ? static_cast<ConsentChoice>(kept) : ConsentChoice::Unknown;
        },
        [&store](ConsentChoice choice) {
          store.SetInt(kConsentChoiceKey, static_cast<int>(choice));
        });
  }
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
