// VEX_ConsentScript: the consent dialog of the "Consent" scene. A player who has not yet said
// Yes is asked; the answer is recorded, the ad networks may start (ConsentGate) and the splash
// scene loads. The policy links come from the build settings and open in the system browser.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class VEX_ConsentScript : public platform::Component {
  STUNT_COMPONENT(VEX_ConsentScript, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<VEX_ConsentScript>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Takes the policy links from the build settings unless the scene gave its own.
  void OnCreate() override;
  /// Takes the first child as `dialog`; shows it while "IsFirsttime" is 0, otherwise goes on
  /// at once as No does, without showing it.
  void OnStart() override;

  /// Stores "IsFirsttime" = 1, hides the dialog and loads `SplashScreen`; consent given.
  void Yes();
  /// Hides the dialog and loads `SplashScreen`; no consent. "IsFirsttime" stays as it is, so
  /// the dialog is asked again next launch.
  void No();
  void openPrivacyPolicy();
  void openTermPolicy();

  /// The dialog is showing and has not been answered.
  bool IsAsking() const;

  std::string PrivacyPolicyLink;
  std::string TermConditionsLink;
  /// Scene loaded after the answer.
  std::string SplashScreen = "SplashScreen";
  /// The dialog object: the component's first child, taken at start.
  platform::Ref<platform::GameObject> dialog;
  /// This launch's answer, which the ad network is told (true only after Yes this launch).
  bool UserConsented = false;

 private:
  void Answer(bool consented);

  bool answered_ = false;
};
