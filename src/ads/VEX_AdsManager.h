// VEX_AdsManager: the facade the screens call for the small banner, interstitials and rewarded
// videos. It drops requests when there is no caller manager, keeps banners and interstitials
// away during the ad-free run, and counts the interstitial requests of a run.
#pragma once

class VEX_AdsManager {
 public:
  VEX_AdsManager() = delete;

  static void ShowBanner();
  static void HideBanner();
  /// Asks for an interstitial and counts the request.
  static void ShowInterstitial();
  /// Asks for a rewarded video; the caller is paid through the completion event.
  static void ShowRewardedVideo();

  /// Interstitial requests of this run (not stored); counting stops at 10.
  static inline int _AdsCount = 0;
};
