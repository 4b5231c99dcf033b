// FacadeLevelAds: what a level scene asks of the ads, served by the ad layer — interstitials
// through the facade's gates, the medium rectangle of the result panels from the AdMob
// manager, and the app-open suppression flag. The caller manager installs it when it starts.
#pragma once

#include "career/LevelAds.h"

class FacadeLevelAds final : public LevelAds {
 public:
  void ShowInterstitial() override;
  /// 300 x 250 at the bottom left.
  void ShowLargeBanner() override;
  void HideLargeBanner() override;
  void SetShowingAd() override;
};
