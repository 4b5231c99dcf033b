// VEX_ConsentScript: asking, recording the answer, moving on to the splash, policy links.
#include "persistence/VEX_ConsentScript.h"

#include "ads/ConsentGate.h"
#include "panels/LinkNotice.h"
#include "persistence/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/services/Services.h"

// Puts the consent question to the player and leads on to the next scene. OnStart either shows the
// dialog or settles the matter itself, and the two buttons settle it through Yes and No. These
// paths all end in Answer, which hides the dialog, requests the scene, passes the flag to
// mediation and opens the gate. The answered_ flag ties them together: once it is set, both
// buttons do nothing.
STUNT_REGISTER_COMPONENT(VEX_ConsentScript, "VEX_ConsentScript")

void VEX_ConsentScript::Describe(platform::TypeBuilder<VEX_ConsentScript>& t) {
  t.Method("Yes", &VEX_ConsentScript::Yes);
  t.Method("No", &VEX_ConsentScript::No);
  t.Method("openPrivacyPolicy", &VEX_ConsentScript::openPrivacyPolicy);
  t.Method("openTermPolicy", &VEX_ConsentScript::openTermPolicy);
}

void VEX_ConsentScript::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("PrivacyPolicyLink", PrivacyPolicyLink);
  v("TermConditionsLink", TermConditionsLink);
  v("SplashScreen", SplashScreen);
  v("dialog", dialog);
  v("UserConsented", UserConsented);
}

void VEX_ConsentScript::OnCreate() {
  const platform::BuildSettings& settings = world().services().buildSettings;
  if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = settings.PrivacyPolicyLink();
  if (TermConditionsLink.empty()) TermConditionsLink = settings.TermsLink();
}

void VEX_ConsentScript::OnStart() {
  // The count is checked first, so an object without children gives a null dialog. This replaces
  // any dialog value read through Reflect.
  platform::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  dialog = first ? &first->gameObject() : nullptr;
  // The dialog is looked up before this test so that Answer can also hide one the scene left
  // active.
  if (PreferenceKeys::IsFirsttime.Get(world().services().preferences) != 0) {
    Answer(false);
    return;
  }
  if (!dialog) {
    // Nobody can answer a dialog that is not there; going on keeps the game startable.
    platform::Log::Error(
        "VEX_ConsentScript: the consent object has no dialog child; "
        "continuing without consent");
    Answer(false);
    return;
  }
  dialog->SetActive(true);
}

bool VEX_ConsentScript::IsAsking() const {
  return !answered_ && dialog && dialog->activeInHierarchy();
}

void VEX_ConsentScript::Yes() {
  // A second tap, or Yes after No, must neither store the preference nor request the scene again.
  if (answered_) return;
  PreferenceKeys::IsFirsttime.Set(world().services().preferences, 1);
  Answer(true);
}

void VEX_ConsentScript::No() {
  if (answered_) return;
  Answer(false);
}

void VEX_ConsentScript::Answer(bool consented) {
  // Set before the other steps, so a button call arriving while they run returns early.
  answered_ = true;
  if (dialog) dialog->SetActive(false);
  world().LoadScene(SplashScreen);
  world().System<platform::AdSdks>().mediation().SetHasUserConsent(consented);
  UserConsented = consented;
  ConsentGate::Open();  // the ad networks may start now, told the answer first
}

void VEX_ConsentScript::openPrivacyPolicy() {
  LinkNotice::Open(world(), PrivacyPolicyLink);
}

void VEX_ConsentScript::openTermPolicy() {
  LinkNotice::Open(world(), TermConditionsLink);
}
