// SimulatedMobileAds: the mobile-ads SDK of the simulated network. Banner views, full-screen
// ads and native ads are objects behind handles; loads answer after the unit's delay by its
// script; callbacks go through the network, which runs them on its worker thread (or the main
// thread) and drops those of ads destroyed in the meantime.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/MobileAdsSdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace platform {

class SimulatedMobileAds final : public MobileAdsSdk, public SimulatedAdNetwork::ScreenClient {
 public:
  explicit SimulatedMobileAds(SimulatedAdNetwork& network) : network_(network) {}

  void Initialize(std::function<void()> onInitialized) override;

  AdHandle CreateBannerView(std::string_view adUnitId, AdSize size, BannerPosition position,
                            BannerViewCallbacks callbacks) override;
  void LoadBannerView(AdHandle view, const AdRequest& request) override;
  void ShowBannerView(AdHandle view) override;
  void HideBannerView(AdHandle view) override;
  void DestroyBannerView(AdHandle view) override;

  void LoadFullScreenAd(AdFormat format, std::string_view adUnitId, const AdRequest& request,
                        ScreenOrientation orientation, LoadedCallback done) override;
  bool CanShowAd(AdHandle ad) const override;
  void ShowFullScreenAd(AdHandle ad, FullScreenAdCallbacks callbacks) override;
  void DestroyFullScreenAd(AdHandle ad) override;

  void LoadNativeAd(std::string_view adUnitId, const AdRequest& request,
                    std::function<void(AdHandle)> loaded,
                    std::function<void(const AdError&)> failed) override;
  NativeAdContent NativeAd(AdHandle ad) const override;
  bool RegisterNativeAssetView(AdHandle ad, NativeAsset asset, const GameObject* view) override;
  void DestroyNativeAd(AdHandle ad) override;

  void OnScreenReward(uint64_t token) override;
  void OnScreenClick(uint64_t token) override;
  void OnScreenClosed(uint64_t token) override;

  // Inspection, for tests.
  bool initialized() const;
  /// The request of the unit's latest load.
  AdRequest LastRequest(std::string_view adUnitId) const;
  /// The orientation of the unit's latest full-screen load.
  ScreenOrientation LastOrientation(std::string_view adUnitId) const;
  /// Banner views, full-screen and native ads alive now.
  int liveAds() const;
  /// The game seconds the ad has existed for (full-screen and native ads).
  double AgeOf(AdHandle ad) const;

  // Driven by the network, with its mutex held.
  bool IsLive(AdHandle ad) const { return Find(ad) != nullptr; }
  void Advance(float gameSeconds);
  void SetReady(AdFormat format, bool ready);
  void CollectBanners(std::vector<ShownBanner>& out) const;

 private:
  enum class Kind : unsigned char { BannerView, FullScreen, Native };
  struct Ad {
    AdHandle handle = 0;
    Kind kind = Kind::BannerView;
    AdFormat format = AdFormat::Banner;
    SimulatedAdNetwork::UnitRecord* record = nullptr;
    double createdAt = 0;
    // Banner views.
    AdSize size;
    BannerPosition position = BannerPosition::TopCenter;
    BannerViewCallbacks bannerCallbacks;
    bool loaded = false;
    bool hidden = false;
    // Full-screen ads.
    bool used = false;  // shown, or withdrawn by the control surface
    FullScreenAdCallbacks showCallbacks;
    // Native ads.
    std::vector<NativeAsset> registered;
  };
  struct Load {
    Kind kind = Kind::BannerView;
    AdFormat format = AdFormat::Banner;
    SimulatedAdNetwork::UnitRecord* record = nullptr;
    AdHandle view = 0;  // the banner view being loaded
    float remaining = 0;
    LoadedCallback done;
    std::function<void(AdHandle)> nativeLoaded;
    std::function<void(const AdError&)> nativeFailed;
  };
  struct UnitRequest {
    std::string adUnitId;
    AdRequest request;
    ScreenOrientation orientation = ScreenOrientation::Unknown;
  };

  Ad* Find(AdHandle handle);
  const Ad* Find(AdHandle handle) const;
  void Remember(std::string_view adUnitId, const AdRequest& request, ScreenOrientation orientation);
  void Resolve(Load& load, bool forceFill);
  void Erase(AdHandle handle);

  SimulatedAdNetwork& network_;
  std::vector<Ad> ads_;
  std::vector<Load> loads_;
  std::vector<Load> due_;
  std::vector<UnitRequest> requests_;
  std::vector<std::function<void()>> initCallbacks_;
  bool initialized_ = false;
  AdHandle nextHandle_ = 1;
};

}  // namespace platform
