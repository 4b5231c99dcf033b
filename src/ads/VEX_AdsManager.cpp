// VEX_AdsManager: the facade's gates and the interstitial request count.
#include "ads/VEX_AdsManager.h"

#include <string>

#include "ads/LogEvents.h"
#include "ads/MaxCallerManager.h"
#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

namespace {
constexpr int kLastCountedRequest = 10;

const bool g_vexAdsManagerRegistered =
    platform::ProcessStatics::Register("VEX_AdsManager", [] { VEX_AdsManager::_AdsCount = 0; });
}  // namespace

void VEX_AdsManager::ShowBanner() {
  (void)g_vexAdsManagerRegistered;
  MaxCallerManager* caller = MaxCallerManager::instance.Get();
  if (!caller) {
    platform::Log::Warning("Ads Instance Not Found !");
    return;
  }
  if (GameManager::Instance().SessionAd) return;
  caller->showBannerAd();
}

void VEX_AdsManager::HideBanner() {
  MaxCallerManager* caller = MaxCallerManager::instance.Get();
  if (!caller) {
    platform::Log::Warning("Ads Instance Not Found !");
    return;
  }
  platform::Log::Info("Hide Banner Called ---------->");
  caller->hideBannerAd();
}

void VEX_AdsManager::ShowInterstitial() {
  MaxCallerManager* caller = MaxCallerManager::instance.Get();
  if (!caller) {
    platform::Log::Warning(" Ads Instance Not Found !");
    return;
  }
  if (GameManager::Instance().SessionAd) return;
  platform::Log::Info("Show Ad Called ----------> Interstitial");
  caller->showInterstitialAd();
  // Every request that got this far counts, shown or not; the events mark the 3rd, 5th, 7th
  // and 10th. Counting stops at the 10th, so later requests change and log nothing.
  if (_AdsCount >= kLastCountedRequest) return;
  ++_AdsCount;
  if (_AdsCount == 3 || _AdsCount == 5 || _AdsCount == 7 || _AdsCount == 10) {
    const std::string n = "interstitial_ads_no_" + std::to_string(_AdsCount) + "_show";
    LogEvents::Instance().Event(n, n, "show");
  }
}

void VEX_AdsManager::ShowRewardedVideo() {
  MaxCallerManager* caller = MaxCallerManager::instance.Get();
  if (!caller) {
    platform::Log::Warning("Ads Instance Not Found !");
    return;
  }
  caller->showRewardedVideoAd();
}
