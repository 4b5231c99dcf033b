// ORBAdsManager: forwarding to the shared AdMob manager.
#include "ads/ORBAdsManager.h"

#include <utility>

#include "ads/AdMobManager.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

namespace {
// The registered callback puts both static flags back to false, so neither carries over once it
// has run.
const bool g_orbAdsManagerRegistered = platform::ProcessStatics::Register("ORBAdsManager", [] {
  ORBAdsManager::m_consent = false;
  ORBAdsManager::isInitialized = false;
});

// Looks up the current manager without creating one. The result may be null, so each forwarding
// method tests it before use and otherwise does nothing beyond its log line.
AdMobManager* Manager() {
  (void)g_orbAdsManagerRegistered;
  return AdMobManager::adManager.Get();
}
}  // namespace

void ORBAdsManager::log(std::string_view msg) {
  platform::Log::Info(TAG, " ", msg);
}

void ORBAdsManager::InitializeAds(platform::World& world, bool consent,
                                  std::function<void()> callBack) {
  log("Initialize Calling");
  // Stored before the manager is looked up, so the answer is kept even when no manager is found.
  m_consent = consent;
  // Uses the lookup that takes a world, unlike the other operations. If it yields null, `callBack`
  // is dropped without being run, and the closing log line still appears.
  if (AdMobManager* manager = AdMobManager::sharedManager(world)) {
    manager->initializeAds(consent, std::move(callBack));
  } else {
    platform::Log::Warning("ORB Plugin:: no AdMobManager in the loaded scenes");
  }
  log("Initialize Called");
}

void ORBAdsManager::ShowBannerAd(platform::AdSize adSize, platform::BannerPosition bannerPosition) {
  log("ShowBanner Called");
  if (AdMobManager* manager = Manager()) manager->ShowBannerAd(adSize, bannerPosition);
}

void ORBAdsManager::HideBannerAd() {
  log("HideBanner Called");
  if (AdMobManager* manager = Manager()) manager->HideBannerAd();
}

void ORBAdsManager::ShowRectBanner(platform::AdSize adSize,
                                   platform::BannerPosition bannerPosition) {
  log("ShowLargeBanner Called");
  if (AdMobManager* manager = Manager()) manager->ShowLargeBannerAd(adSize, bannerPosition);
}

void ORBAdsManager::HideLargeBanner() {
  log("HideLargeBanner Called");
  if (AdMobManager* manager = Manager()) manager->HideLargeBannerAd();
}

void ORBAdsManager::ShowRewardedAd(std::function<void()> callback,
                                   std::function<void()> noVideoAvailable) {
  log("RewardedAd Called");
  AdMobManager* manager = Manager();
  // Availability is asked only of a manager that exists. With no manager or no ad, `callback` is
  // discarded and the fallback runs instead; the fallback is tested first because calling an empty
  // std::function throws.
  if (manager && manager->isRewardedAdAvailable()) {
    manager->ShowRewardedAd(std::move(callback));
  } else if (noVideoAvailable) {
    noVideoAvailable();
  }
}

void ORBAdsManager::ShowInterstitialAd() {
  log("InterstitialAd Called");
  AdMobManager* manager = Manager();
  if (manager && manager->isInterstitialAdAvailable()) manager->ShowInterstitialAd();
}
