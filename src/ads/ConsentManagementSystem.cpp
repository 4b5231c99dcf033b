// ConsentManagementSystem: the launch's flag reset and the consent-form flow.
#include "ads/ConsentManagementSystem.h"

#include <string>
#include <vector>

#include "ads/AdMobManager.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/ConsentFormSdk.h"
#include "platform/services/Services.h"

// Runs the consent form as a chain of callbacks: OnStart requests the consent information, a
// successful update loads the form if one is required, and its dismissal leads to KeepChoice.
// KeepChoice writes the answer to the preferences and to a running AdMobManager, so both follow
// the same choice. A failed update ends the chain and leaves the stored choice untouched.
STUNT_REGISTER_COMPONENT(ConsentManagementSystem, "ConsentManagementSystem")

void ConsentManagementSystem::OnStart() {
  platform::Services& services = world().services();
  PreferenceKeys::BallDemoPopUp.Set(services.preferences, 0);
  if (!transform().parent()) world().KeepAcrossScenes(gameObject());

  platform::ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = false;
  // Asking as inside the EEA tests the form; whether a build does is a build setting.
  if (services.buildSettings.Text("consent.debugGeography") == "EEA") {
    parameters.debugSettings.debugGeography = platform::DebugGeography::EEA;
  }
  const std::vector<std::string> devices = services.buildSettings.TestDeviceIds();
  // Only the first listed device is passed on; with an empty list no test device is set.
  if (!devices.empty()) parameters.debugSettings.testDeviceHashedIds.push_back(devices.front());
  // The answer may come after this component is gone, so the callback holds a Ref and does nothing
  // when it no longer resolves.
  platform::Ref<ConsentManagementSystem> self = this;
  world().System<platform::AdSdks>().consentForm().RequestConsentInfoUpdate(
      parameters, [self](const std::optional<platform::FormError>& error) {
        if (ConsentManagementSystem* system = self.Get()) system->OnConsentInfoUpdated(error);
      });
}

void ConsentManagementSystem::OnConsentInfoUpdated(
    const std::optional<platform::FormError>& error) {
  // Without consent information no form is loaded, and ConsentValue keeps what an earlier run
  // stored.
  if (error) {
    platform::Log::Error("Consent information update failed: ", error->message);
    return;
  }
  platform::Ref<ConsentManagementSystem> self = this;
  world().System<platform::AdSdks>().consentForm().LoadAndShowConsentFormIfRequired(
      [self](const std::optional<platform::FormError>& dismissed) {
        if (ConsentManagementSystem* system = self.Get()) system->OnFormDismissed(dismissed);
      });
}

void ConsentManagementSystem::OnFormDismissed(const std::optional<platform::FormError>& error) {
  platform::Log::Info("consentofadmobmain");
  // Comes before the error check, so a choice the SDK already knows is kept even when the form
  // reports an error.
  KeepChoice();
  if (!error) return;
  platform::Log::Info("consentofadmob", error->message);
  platform::Log::Error("Consent form: ", error->message);
}

void ConsentManagementSystem::KeepChoice() {
  const platform::ConsentChoice choice = world().System<platform::AdSdks>().consentForm().Choice();
  // Returning here also protects a value saved earlier, which would otherwise be overwritten with
  // the non-personalised one.
  if (choice == platform::ConsentChoice::Unknown) return;  // never asked: nothing to keep
  // Every known choice other than Personalised is stored as non-personalised.
  const bool personalised = choice == platform::ConsentChoice::Personalised;
  PreferenceKeys::ConsentValue.Set(
      world().services().preferences,
      personalised ? PreferenceKeys::kPersonalisedAds : PreferenceKeys::kNonPersonalisedAds);
  platform::Log::Info("Consent: ads ", personalised ? "personalised" : "not personalised");
  // AdMob may have started before the form was answered: its next requests follow the answer.
  if (AdMobManager* admob = AdMobManager::adManager.Get()) admob->consent = personalised;
}
