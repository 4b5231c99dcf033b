// NativeAdmob: a native ad in one of the game's panels — icon, ad-choices logo, headline, call
// to action and body text — loaded when the screen asks for it. The panel stays hidden until
// an ad has loaded. The SDK's load callbacks only hand the ad over; the frame fills the panel.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sdk/MobileAdsSdk.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class NativeAdmob : public platform::Component {
  STUNT_COMPONENT(NativeAdmob, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<NativeAdmob>& t);
  void Reflect(platform::FieldVisitor& v) override;

  static inline platform::Ref<NativeAdmob> instance;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  /// Bound to the screen: asks for a native ad.
  void RequestingForNativeAAds();
  void RequestNativeAd();

  std::string APP_ID;
  std::string Native_ID;
  platform::AdHandle adNative1 = 0;
  platform::Ref<platform::GameObject> adNativePanel;
  platform::Ref<platform::Image> adIcon;
  platform::Ref<platform::Image> adChoices;
  platform::Ref<platform::Text> adHeadline;
  platform::Ref<platform::Text> adCallToAction;
  platform::Ref<platform::Text> adAdvertiser;

 private:
  void ShowAd(platform::AdHandle ad);

  // A loaded ad awaiting display ("nativeLoaded1"), handed over by the SDK's thread.
  std::shared_ptr<std::atomic<platform::AdHandle>> loaded_ =
      std::make_shared<std::atomic<platform::AdHandle>>(0);
  platform::MobileAdsSdk* sdk_ = nullptr;
};
