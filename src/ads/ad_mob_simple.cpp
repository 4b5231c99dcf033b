// ad_mob_simple: loads for the whole run, the panel filled on the main thread.
#include "ads/ad_mob_simple.h"

#include <utility>

#include "ads/KeepFirstInstance.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Log;

STUNT_REGISTER_COMPONENT(ad_mob_simple, "ad_mob_simple")

namespace {
// The ad that finished loading, handed over by the SDK's thread ("nativeAdLoaded"). Shared so
// that a load answered after the panel is gone still lands somewhere that exists.
std::shared_ptr<std::atomic<platform::AdHandle>>& Loaded() {
  static auto loaded = std::make_shared<std::atomic<platform::AdHandle>>(0);
  return loaded;
}
// The SDK and ad unit of the current run.
platform::MobileAdsSdk* g_sdk = nullptr;
std::string g_adUnit;

const bool g_adMobSimpleRegistered = platform::ProcessStatics::Register("ad_mob_simple", [] {
  ad_mob_simple::instance = nullptr;
  ad_mob_simple::nativeAd = 0;
  Loaded()->store(0);
  g_sdk = nullptr;
  g_adUnit.clear();
});
}  // namespace

void ad_mob_simple::Describe(platform::TypeBuilder<ad_mob_simple>& t) {
  (void)g_adMobSimpleRegistered;
  t.Method("OnCLick", &ad_mob_simple::OnCLick);
}

void ad_mob_simple::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("icon", icon);
  v("mainImage", mainImage);
  v("headLineText", headLineText);
  v("bodyText", bodyText);
}

void ad_mob_simple::OnCreate() {
  if (!KeepFirstInstance(*this, instance)) return;
  sdk_ = &world().System<platform::AdSdks>().mobileAds();
  g_sdk = sdk_;
  g_adUnit = world().services().buildSettings.AdUnitId("admob", "native");
  ShowParts(false);
}

void ad_mob_simple::OnStart() {
  started_ = true;
  if (instance != this) return;
  if (!nativeAd) {
    RequestNativeAd();
    return;
  }
  // The ad kept from an earlier screen of the run fills the panel at once.
  ShowParts(true);
  Fill(nativeAd);
}

void ad_mob_simple::OnEnable() {
  // The first frame asks on its own; later switch-ons ask when no ad is there.
  if (started_ && instance == this && !nativeAd) RequestNativeAd();
}

void ad_mob_simple::OnDisable() {
  if (instance == this) RequestNativeAd();
}

void ad_mob_simple::RequestNativeAd() {
  if (!g_sdk) return;
  std::shared_ptr<std::atomic<platform::AdHandle>> loaded = Loaded();
  g_sdk->LoadNativeAd(
      g_adUnit, platform::AdRequest{},
      [loaded](platform::AdHandle ad) {
        Log::Info("Native ad loaded.");
        loaded->store(ad);
      },
      [](const platform::AdError& error) {
        Log::Info("Native ad failed to load: ", error.message);
      });
  Log::Info("Requesting Native Ad");
}

void ad_mob_simple::OnFrame() {
  if (instance != this) return;
  const platform::AdHandle ad = Loaded()->exchange(0);
  if (!ad) return;
  if (nativeAd && nativeAd != ad) sdk_->DestroyNativeAd(nativeAd);
  nativeAd = ad;
  ShowParts(true);
  Fill(ad);
}

void ad_mob_simple::ShowParts(bool show) {
  platform::Transform& t = transform();
  for (int i = 0; i < kParts && i < t.childCount(); ++i)
    t.GetChild(i)->gameObject().SetActive(show);
}

void ad_mob_simple::Fill(platform::AdHandle ad) {
  const platform::NativeAdContent content = sdk_->NativeAd(ad);
  mainImageTexture = content.iconImage;
  if (platform::Image* image = mainImage.Get()) {
    image->sprite = platform::SpriteRef(content.iconImage);
    image->color = platform::Color{1, 1, 1, 1};
  }
  Log::Info("AB_Headline: ", content.headline);
  Log::Info("AB_Body: ", content.body);
  if (platform::Text* t = headLineText.Get()) t->SetText(content.headline);
  if (platform::Text* t = bodyText.Get()) t->SetText(content.body);
  const platform::GameObject* first =
      transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
  if (!sdk_->RegisterNativeAssetView(ad, platform::NativeAsset::Icon, first)) {
    Log::Info("Failed to Register  ad asset");
  }
}
