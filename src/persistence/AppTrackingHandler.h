// AppTrackingHandler: the component of the build's opening scene; 3 s after the game starts
// it opens the consent step.
#pragma once

#include "platform/core/Component.h"

class AppTrackingHandler : public platform::Component {
  STUNT_COMPONENT(AppTrackingHandler, platform::Component)

 public:
  static constexpr float kWait = 3.0f;

  void OnStart() override;
  /// Waits kWait s of game time, then loads "Consent".
  platform::Routine OpenConsent();
};
