// ORBAdsManager: the static way in to the AdMob manager, each operation with its own log line.
// The game calls only InitializeAds.
#pragma once

#include <functional>
#include <string_view>

#include "platform/sdk/AdTypes.h"

namespace platform {
class World;
}

class ORBAdsManager {
 public:
  static constexpr std::string_view TAG = "ORB Plugin::";

  static void InitializeAds(platform::World& world, bool consent, std::function<void()> callBack);
  static void ShowBannerAd(platform::AdSize adSize, platform::BannerPosition bannerPosition);
  static void HideBannerAd();
  static void ShowRectBanner(platform::AdSize adSize, platform::BannerPosition bannerPosition);
  static void HideLargeBanner();
  /// Shows a rewarded ad when one is available, otherwise runs `noVideoAvailable` (if given).
  static void ShowRewardedAd(std::function<void()> callback,
                             std::function<void()> noVideoAvailable);
  static void ShowInterstitialAd();

  /// Never set: reads false.
  static bool IsInitialized() { return isInitialized; }

  static inline bool m_consent = false;
  static inline bool isInitialized = false;

 private:
  static void log(std::string_view msg);
};
