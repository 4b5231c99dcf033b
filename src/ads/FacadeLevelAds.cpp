// FacadeLevelAds: forwarding to the facade, the AdMob manager and the app-open manager.
#include "ads/FacadeLevelAds.h"

#include "ads/AdMobManager.h"
#include "ads/VEX_AdsManager.h"
#include "ads/maxAppOpen.h"

namespace {
// Passes a level's ad requests on and keeps no state of its own: each call looks its manager up
// afresh, so one may come or go between calls. Without a manager, large-banner and app-open
// requests do nothing; interstitials go through a static call.
constexpr platform::AdSize kMediumRectangle{300, 250};
}  // namespace

void FacadeLevelAds::ShowInterstitial() {
  VEX_AdsManager::ShowInterstitial();
}

void FacadeLevelAds::ShowLargeBanner() {
  if (AdMobManager* admob = AdMobManager::adManager.Get()) {
    admob->ShowLargeBannerAd(kMediumRectangle, platform::BannerPosition::BottomLeft);
  }
}

void FacadeLevelAds::HideLargeBanner() {
  if (AdMobManager* admob = AdMobManager::adManager.Get()) admob->HideLargeBannerAd();
}

void FacadeLevelAds::SetShowingAd() {
  if (maxAppOpen::Instance) maxAppOpen::Instance->isshowingad = true;
}
