// ConsentManagementSystem: on the build's opening scene, once per launch. It clears the ball
// match's one-time flag ("BallDemoPopUp"), so the main menu presents the ball match again in
// every new run, and runs the consent-form SDK's flow, which shows its form where the
// regulations require one. The choice made in the form is kept in "ConsentValue" (2:
// personalised ads, 1: not), which the AdMob requests follow. It lives for the whole run.
#pragma once

#include <optional>

#include "platform/core/Component.h"

namespace platform {
struct FormError;
}

class ConsentManagementSystem : public platform::Component {
  STUNT_COMPONENT(ConsentManagementSystem, platform::Component)

 public:
  /// "BallDemoPopUp" = 0, survive scene changes, then ask for the consent information.
  void OnStart() override;

 private:
  void OnConsentInfoUpdated(const std::optional<platform::FormError>& error);
  void OnFormDismissed(const std::optional<platform::FormError>& error);
  void KeepChoice();
};
