// admobinitialize: starts the mobile-ads SDK when it is created — once the player has answered
// the consent question, with personalised ads only when the consent form's answer allowed them
// ("ConsentValue" 2).
#pragma once

#include "platform/core/Component.h"

class admobinitialize : public platform::Component {
  STUNT_COMPONENT(admobinitialize, platform::Component)

 public:
  void OnCreate() override;
  void OnStart() override;

 private:
  platform::Routine InitializeAfterConsent();
  void Initialize();

  bool initialized_ = false;
};
