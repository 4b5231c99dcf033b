// AttributionStart: the attribution SDK's object. When switched on it starts attribution with
// the build's app token ("attribution.sdkKey"; "attribution.environment" "production" or the
// sandbox), once the player has answered the consent question. The SDK starts once per run,
// however many objects ask.
#pragma once

#include "platform/core/Component.h"

class AttributionStart : public platform::Component {
  STUNT_COMPONENT(AttributionStart, platform::Component)

 public:
  void OnEnable() override;

 private:
  platform::Routine StartAfterConsent();
  void Start();
};
