// MobileAdsSdk: the operations of the ad SDK that serves banner views (the small banner and the
// medium rectangle), interstitials, rewarded ads, app-open ads and native ads, by role.
//
// Its callbacks may run on a thread other than the main thread. They must only set flags
// (std::atomic) or write log lines; the owning component reads the flags every frame and acts
// there. After a Destroy call returns, no callback of that ad runs any more, so a component
// that destroys its ads in OnDestroy is never called once it is gone. Load callbacks of
// full-screen and native ads run whatever happens to the requester: capture shared state that
// outlives it, never a bare component pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdk/AdTypes.h"

namespace platform {

class GameObject;

/// Identifies a banner view, a loaded full-screen ad or a native ad. Zero is "none".
using AdHandle = uint32_t;

/// Parameters of one ad request ("npa" = "1" asks for non-personalised ads).
struct AdRequest {
  std::vector<std::pair<std::string, std::string>> extras;
  /// The value of an extra, or empty.
  std::string Extra(std::string_view key) const {
    for (const auto& [k, v] : extras) {
      if (k == key) return v;
    }
    return {};
  }
};

enum class ScreenOrientation : uint8_t { Unknown, Portrait, LandscapeLeft, LandscapeRight };

/// Callbacks of a banner view.
struct BannerViewCallbacks {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  /// The banner opened or closed full-screen content (after a click).
  std::function<void()> opened;
  std::function<void()> closed;
};

/// Callbacks of a shown full-screen ad.
struct FullScreenAdCallbacks {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;
  std::function<void()> impression;
  /// Revenue of the impression: value in micros of the currency, and the currency code.
  std::function<void(int64_t valueMicros, const std::string& currencyCode)> paid;
  /// Rewarded ads only; runs before `closed`.
  std::function<void(const AdReward&)> rewardEarned;
};

/// The content of a loaded native ad.
struct NativeAdContent {
  std::string headline;
  std::string body;
  std::string callToAction;
  std::string advertiser;
  /// Names of the images, which a front end draws; the icon is `iconSize` pixels.
  std::string iconImage;
  AdSize iconSize{128, 128};
  std::string adChoicesImage;
};

/// The parts of a native ad whose views the SDK watches for impressions and clicks.
enum class NativeAsset : uint8_t { Icon, AdChoices, Headline, CallToAction, Body, Advertiser };

class MobileAdsSdk {
 public:
  using LoadedCallback = std::function<void(AdHandle ad, const AdError* error)>;

  virtual ~MobileAdsSdk() = default;

  /// Starts the SDK; `onInitialized` runs once it is ready.
  virtual void Initialize(std::function<void()> onInitialized) = 0;

  // Banner views: created hidden-until-loaded; a loaded view shows unless hidden.
  virtual AdHandle CreateBannerView(std::string_view adUnitId, AdSize size, BannerPosition position,
                                    BannerViewCallbacks callbacks) = 0;
  virtual void LoadBannerView(AdHandle view, const AdRequest& request) = 0;
  virtual void ShowBannerView(AdHandle view) = 0;
  virtual void HideBannerView(AdHandle view) = 0;
  virtual void DestroyBannerView(AdHandle view) = 0;

  // Full-screen ads (interstitial, rewarded, app-open): each load makes a new ad object.
  /// `done` gets the ad, or zero and the error. `orientation` matters to app-open ads only.
  virtual void LoadFullScreenAd(AdFormat format, std::string_view adUnitId,
                                const AdRequest& request, ScreenOrientation orientation,
                                LoadedCallback done) = 0;
  /// The ad exists and has not been shown yet.
  virtual bool CanShowAd(AdHandle ad) const = 0;
  virtual void ShowFullScreenAd(AdHandle ad, FullScreenAdCallbacks callbacks) = 0;
  virtual void DestroyFullScreenAd(AdHandle ad) = 0;

  // Native ads.
  virtual void LoadNativeAd(std::string_view adUnitId, const AdRequest& request,
                            std::function<void(AdHandle ad)> loaded,
                            std::function<void(const AdError&)> failed) = 0;
  virtual NativeAdContent NativeAd(AdHandle ad) const = 0;
  /// Tells the SDK which object shows an asset; false when it refuses (no such ad or object).
  virtual bool RegisterNativeAssetView(AdHandle ad, NativeAsset asset, const GameObject* view) = 0;
  virtual void DestroyNativeAd(AdHandle ad) = 0;
};

}  // namespace platform
