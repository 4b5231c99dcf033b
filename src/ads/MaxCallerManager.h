// MaxCallerManager: the screens' way to the mediation ads. It survives scene changes, keeps the
// first instance, and gates every request: banners and rewarded videos need the internet,
// interstitials also more than 1024 MB of memory. It also carries the car hand-over slot that
// the level end fills and the car selection empties.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MaxAdsManager;

class MaxCallerManager : public platform::Component {
  STUNT_COMPONENT(MaxCallerManager, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<MaxCallerManager>& t);
  void Reflect(platform::FieldVisitor& v) override;

  static inline platform::Ref<MaxCallerManager> instance;

  void OnCreate() override;
  void OnStart() override;

  void showBannerAd();
  void hideBannerAd();
  void destroyBannerAd();
  void showInterstitialAd();
  /// A rewarded video that pays through OnRewardedAdCompletedEvent.
  void showRewardedVideoAd();
  /// With `isForModeUnlock`, the video pays through OnRewardedAdCompletedForMultiplayer.
  void showRewardedVideoAd(bool isForModeUnlock);
  void SdkInitializationCompletedEvent() {}

  /// Installed memory in MB, read on the first frame.
  int memory = 0;
  bool isrewardedForMode = false;
  /// Hand-over slot: a car index the level end leaves for the car selection.
  bool selectedcar = false;
  int selectedcarnumber = 0;
  bool _isRewardedAvailable = false;
  bool _isBannerAvailable = false;

 private:
  bool Online() const;
  /// The mediation manager, or null with a warning.
  static MaxAdsManager* Max();
};
