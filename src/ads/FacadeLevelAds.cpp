// FacadeLevelAds: forwarding to the facade and the app-open manager.
#include "ads/FacadeLevelAds.h"

#include "ads/VEX_AdsManager.h"
#include "ads/maxAppOpen.h"

void FacadeLevelAds::ShowInterstitial() {
  VEX_AdsManager::ShowInterstitial();
}

void FacadeLevelAds::SetShowingAd() {
  if (maxAppOpen::Instance) maxAppOpen::Instance->isshowingad = true;
}
