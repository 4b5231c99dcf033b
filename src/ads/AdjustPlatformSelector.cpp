// AdjustPlatformSelector: the Android attribution object on.
#include "ads/AdjustPlatformSelector.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

STUNT_REGISTER_COMPONENT(AdjustPlatformSelector, "AdjustPlatformSelector")

void AdjustPlatformSelector::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("adjustAndroid", adjustAndroid);
  v("adjustIOS", adjustIOS);
}

void AdjustPlatformSelector::OnCreate() {
  // The attribution objects live for the run: attribution starts once the consent question
  // is answered, on a later screen.
  if (!transform().parent()) world().KeepAcrossScenes(gameObject());
  platform::GameObject* android = adjustAndroid.Get();
  if (!android) {
    platform::Log::Error("AdjustPlatformSelector: adjustAndroid is not set");
    return;
  }
  android->SetActive(true);
}
