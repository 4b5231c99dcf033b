// MediationSdk: the operations of the mediation SDK that serves banners, interstitials,
// rewarded videos and app-open ads, by role. Its notifications are delivered on the main
// thread, at the start of a frame (before the components' OnFrame), because handlers change
// screens and the save file.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/sdk/AdTypes.h"

namespace platform {

/// What the SDK reports once it has initialised.
struct MediationConfiguration {
  bool isTablet = false;
  bool hasUserConsent = false;
};

/// The notifications of one ad format. Not every format raises every one: `rewardReceived`
/// is for rewarded ads only, `expanded` / `collapsed` for banners only; banners raise no
/// `displayed`, `hidden` or `displayFailed`.
struct MediationAdEvents {
  Event<const AdInfo&> loaded;
  Event<const AdError&> loadFailed;
  Event<const AdInfo&> displayed;
  Event<const AdError&, const AdInfo&> displayFailed;
  Event<const AdInfo&> clicked;
  Event<const AdInfo&> hidden;
  Event<const AdInfo&> revenuePaid;
  /// Raised before `hidden` when the viewer has earned the reward.
  Event<const AdReward&, const AdInfo&> rewardReceived;
  Event<const AdInfo&> expanded;
  Event<const AdInfo&> collapsed;
};

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  // Initialisation and consent.
  /// Register here for the initialisation-finished notification.
  virtual Event<const MediationConfiguration&>& InitializedEvent() = 0;
  virtual void SetSdkKey(std::string_view key) = 0;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  /// Whether the user agreed to personalised ads; the consent screen reports the answer.
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual bool HasUserConsent() const = 0;
  /// The SDK's own test for a tablet-sized screen.
  virtual bool IsTablet() const = 0;

  // Banners. A created banner loads by itself and stays hidden until shown.
  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  virtual void DestroyBanner(std::string_view adUnitId) = 0;
  virtual void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                       std::string_view value) = 0;
  virtual void SetBannerBackgroundColor(std::string_view adUnitId, const Color& color) = 0;

  // Full-screen formats. A load while one is under way or an ad is ready is ignored; a shown
  // ad is used up, so the unit must load again.
  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual void ShowInterstitial(std::string_view adUnitId) = 0;
  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  virtual void ShowRewardedAd(std::string_view adUnitId) = 0;
  virtual void LoadAppOpenAd(std::string_view adUnitId) = 0;
  virtual bool IsAppOpenAdReady(std::string_view adUnitId) const = 0;
  virtual void ShowAppOpenAd(std::string_view adUnitId) = 0;

  /// A parameter handed to the networks that bid for the unit's next loads (a bidder's
  /// answer, for instance). Works on any format's unit, banners included.
  virtual void SetLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                      const ExtraValue& value) = 0;

  // Notifications per format; register with Add, unregister with Remove.
  virtual MediationAdEvents& BannerEvents() = 0;
  virtual MediationAdEvents& InterstitialEvents() = 0;
  virtual MediationAdEvents& RewardedEvents() = 0;
  virtual MediationAdEvents& AppOpenEvents() = 0;
};

}  // namespace platform
