// ad_mob_simple: a small native-ad panel — image, headline and body text — whose six children
// stay hidden until an ad has loaded. It asks for an ad when it starts or is switched on with
// none loaded, and for a fresh one every time it is switched off. The loaded ad is kept for the
// whole run; the first instance is kept and survives scene changes when it is a root object.
#pragma once

#include <atomic>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sdk/MobileAdsSdk.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class ad_mob_simple : public platform::Component {
  STUNT_COMPONENT(ad_mob_simple, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<ad_mob_simple>& t);
  void Reflect(platform::FieldVisitor& v) override;

  static inline platform::Ref<ad_mob_simple> instance;
  static inline platform::AdHandle nativeAd = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  /// Asks for a native ad for the build's native ad unit.
  static void RequestNativeAd();
  void OnCLick() {}

  /// Children of the panel that make up the ad.
  static constexpr int kParts = 6;

  std::string mainImageTexture;
  platform::Ref<platform::GameObject> icon;
  platform::Ref<platform::Image> mainImage;
  platform::Ref<platform::Text> headLineText;
  platform::Ref<platform::Text> bodyText;

 private:
  void ShowParts(bool show);
  void Fill(platform::AdHandle ad);

  platform::MobileAdsSdk* sdk_ = nullptr;
  bool started_ = false;
};
