// AdjustPlatformSelector: switches on the attribution SDK's object of the platform the game
// runs on (the Android one) when it is created; the iOS object stays as the scene has it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AdjustPlatformSelector : public platform::Component {
  STUNT_COMPONENT(AdjustPlatformSelector, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;

  platform::Ref<platform::GameObject> adjustAndroid;
  platform::Ref<platform::GameObject> adjustIOS;
};
