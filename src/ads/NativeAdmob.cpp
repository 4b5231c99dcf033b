// NativeAdmob: the load, and the panel filled on the main thread.
#include "ads/NativeAdmob.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/sdk/AdSdks.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Log;

// Loads a native ad and shows it in a panel that stays hidden until there is something to fill it
// with. The load callback only leaves the ad's handle in a shared atomic slot; OnFrame takes it
// from there and does all the UI work. A handle of 0 means no ad, and this component destroys the
// handles it takes over.
STUNT_REGISTER_COMPONENT(NativeAdmob, "NativeAdmob")

namespace {
const bool g_nativeAdmobRegistered =
    platform::ProcessStatics::Register("NativeAdmob", [] { NativeAdmob::instance = nullptr; });
}  // namespace

void NativeAdmob::Describe(platform::TypeBuilder<NativeAdmob>& t) {
  (void)g_nativeAdmobRegistered;
  t.Method("RequestingForNativeAAds", &NativeAdmob::RequestingForNativeAAds);
}

void NativeAdmob::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("adNativePanel", adNativePanel);
  v("adIcon", adIcon);
  v("adChoices", adChoices);
  v("adHeadline", adHeadline);
  v("adCallToAction", adCallToAction);
  v("adAdvertiser", adAdvertiser);
}

void NativeAdmob::OnCreate() {
  instance = this;
  const platform::BuildSettings& settings = world().services().buildSettings;
  APP_ID = settings.AppId("admob");
  Native_ID = settings.AdUnitId("admob", "native");
  sdk_ = &world().System<platform::AdSdks>().mobileAds();
  // Keeps the empty panel out of sight; ShowAd turns it on.
  if (platform::GameObject* panel = adNativePanel.Get()) panel->SetActive(false);
}

void NativeAdmob::OnDestroy() {
  if (!sdk_) return;
  // Two ads may be held at this point: the one on display and one that has loaded but not yet been
  // taken by OnFrame. Exchanging each with 0 means neither can be destroyed twice.
  if (adNative1) sdk_->DestroyNativeAd(std::exchange(adNative1, 0));
  if (platform::AdHandle waiting = loaded_->exchange(0)) sdk_->DestroyNativeAd(waiting);
}

void NativeAdmob::RequestingForNativeAAds() {
  RequestNativeAd();
}

void NativeAdmob::RequestNativeAd() {
  if (!sdk_) return;
  // The callback captures its own share of the slot and not this component, so storing the handle
  // stays valid even if the component has been destroyed meanwhile.
  std::shared_ptr<std::atomic<platform::AdHandle>> loaded = loaded_;
  sdk_->LoadNativeAd(
      Native_ID, platform::AdRequest{},
      [loaded](platform::AdHandle ad) {
        Log::Info("Native ad loaded.");
        loaded->store(ad);
      },
      [](const platform::AdError&) {
        Log::Info("HandleAdFailedToLoad");
        Log::Info("HandleNativeAdFailedToLoad");
      });
}

void NativeAdmob::OnFrame() {
  // Reads and empties the slot in one atomic step, so each stored ad is shown once and a handle
  // stored in between cannot be lost.
  const platform::AdHandle ad = loaded_->exchange(0);
  if (!ad) return;
  // The ad being replaced is released first; the comparison guards against destroying the very
  // handle about to be shown.
  if (adNative1 && adNative1 != ad) sdk_->DestroyNativeAd(adNative1);
  adNative1 = ad;
  ShowAd(ad);
}

void NativeAdmob::ShowAd(platform::AdHandle ad) {
  const platform::NativeAdContent content = sdk_->NativeAd(ad);
  // Each widget is optional: one that is not assigned is skipped and the rest are still filled.
  if (platform::Image* icon = adIcon.Get()) icon->sprite = platform::SpriteRef(content.iconImage);
  if (platform::Image* choices = adChoices.Get()) {
    choices->sprite = platform::SpriteRef(content.adChoicesImage);
  }
  if (platform::Text* t = adHeadline.Get()) t->SetText(content.headline);
  // The adAdvertiser text shows the ad's body, which is why it is registered as the Body asset
  // below.
  if (platform::Text* t = adAdvertiser.Get()) t->SetText(content.body);
  if (platform::Text* t = adCallToAction.Get()) t->SetText(content.callToAction);
  // Gives the object behind a widget, or null when the widget is not assigned.
  auto view = [](auto& ref) -> const platform::GameObject* {
    auto* c = ref.Get();
    return c ? &c->gameObject() : nullptr;
  };
  sdk_->RegisterNativeAssetView(ad, platform::NativeAsset::Icon, view(adIcon));
  sdk_->RegisterNativeAssetView(ad, platform::NativeAsset::AdChoices, view(adChoices));
  sdk_->RegisterNativeAssetView(ad, platform::NativeAsset::Headline, view(adHeadline));
  sdk_->RegisterNativeAssetView(ad, platform::NativeAsset::CallToAction, view(adCallToAction));
  sdk_->RegisterNativeAssetView(ad, platform::NativeAsset::Body, view(adAdvertiser));
  // Comes last, so the panel appears with its content and asset views already in place.
  if (platform::GameObject* panel = adNativePanel.Get()) panel->SetActive(true);
}
