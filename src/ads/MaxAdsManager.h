// MaxAdsManager: drives the mediation SDK that serves the small banner, interstitials and
// rewarded videos. With Amazon switched on, every load first asks the bidder for a pre-bid and
// hands its answer (or error) to the ad unit as a local extra. Failed loads retry with a shared
// exponential back-off; the game is halted while a full-screen ad is up; a rewarded video that
// pays raises one of the two completion events.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class BidderSdk;
class MediationSdk;
struct AdError;
struct AdInfo;
struct AdReward;
struct MediationConfiguration;
}  // namespace platform

class MaxAdsManager : public platform::Component {
  STUNT_COMPONENT(MaxAdsManager, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<MaxAdsManager>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// The first manager created.
  static inline platform::Ref<MaxAdsManager> Instance;
  /// Raised instead of OnRewardedAdCompletedEvent when the video unlocks a mode.
  static inline platform::Event<> OnRewardedAdCompletedForMultiplayer;

  void OnCreate() override;
  /// Starts the bidder and the mediation SDK once the consent question is answered (at once
  /// when it already is).
  void OnStart() override;
  void OnDestroy() override;

  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  /// Shows a ready interstitial, or starts loading one and shows nothing.
  void ShowInterstitial();
  void ShowRewarded();
  /// As ShowRewarded; the callback is not used (payment goes through the completion events).
  void ShowRewarded(const std::function<void()>& rewardedCallback);
  bool IsRewardedAdAvailable() const;
  void LoadInterstitial();
  void LoadRewardedAd();

  // Settings: the formats in use and the bidder (content); keys and ids (build settings).
  std::string MaxKey;
  bool UsedBanner = true;
  bool UsedInterstitial = true;
  bool UsedRewarded = true;
  std::string BanneradUnitId;
  std::string InterstitialadUnitId;
  std::string RewardedadUnitId;
  bool UseAmazon = true;
  std::string Amazonkey;
  std::string AmazonBanner;
  std::string AmazonInterstitial;
  std::string AmazonRewarded;

  /// Raised when a rewarded video pays out; every subscriber is called.
  platform::Event<> OnRewardedAdCompletedEvent;
  /// A banner has loaded since it was last created.
  bool BannerAvailable = false;
  /// Consecutive failed loads, shared by interstitials and rewarded videos.
  int retryAttempt = 0;

 private:
  platform::Routine StartAfterConsent();
  void StartSdk();
  void OnSdkInitialized(const platform::MediationConfiguration& configuration);
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  /// Loads a full-screen unit, after an Amazon video pre-bid when Amazon is on.
  void LoadWithBid(bool rewarded);
  /// The next return to the game follows our own ad: no app-open ad then.
  static void SuppressNextAppOpen();
  void ScheduleRetry(const char* method);
  void Unregister();

  void OnBannerAdLoadedEvent(const platform::AdInfo& info);
  void OnBannerAdLoadFailedEvent(const platform::AdError& error);
  void OnBannerAdClickedEvent(const platform::AdInfo& info);
  void OnBannerAdRevenuePaidEvent(const platform::AdInfo& info);
  void OnBannerAdExpandedEvent(const platform::AdInfo& info);
  void OnBannerAdCollapsedEvent(const platform::AdInfo& info);

  void OnInterstitialLoadedEvent(const platform::AdInfo& info);
  void OnInterstitialLoadFailedEvent(const platform::AdError& error);
  void OnInterstitialDisplayedEvent(const platform::AdInfo& info);
  void OnInterstitialClickedEvent(const platform::AdInfo& info);
  void OnInterstitialHiddenEvent(const platform::AdInfo& info);
  void OnInterstitialAdFailedToDisplayEvent(const platform::AdError& error,
                                            const platform::AdInfo& info);

  void OnRewardedAdLoadedEvent(const platform::AdInfo& info);
  void OnRewardedAdLoadFailedEvent(const platform::AdError& error);
  void OnRewardedAdDisplayedEvent(const platform::AdInfo& info);
  void OnRewardedAdClickedEvent(const platform::AdInfo& info);
  void OnRewardedAdRevenuePaidEvent(const platform::AdInfo& info);
  void OnRewardedAdHiddenEvent(const platform::AdInfo& info);
  void OnRewardedAdFailedToDisplayEvent(const platform::AdError& error,
                                        const platform::AdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const platform::AdReward& reward,
                                       const platform::AdInfo& info);

  platform::MediationSdk* max_ = nullptr;
  platform::BidderSdk* amazon_ = nullptr;
  bool initRegistered_ = false;
  bool bannerRegistered_ = false;
  bool interstitialRegistered_ = false;
  bool rewardedRegistered_ = false;
};
