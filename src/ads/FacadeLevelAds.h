// FacadeLevelAds: what a level scene asks of the ads, served by the ad layer — interstitials
// through the facade's gates and the app-open suppression flag. The medium-rectangle banner
// belongs to the AdMob manager, which this build does not have yet, so those two requests stay
// silent. The caller manager installs it when it starts.
#pragma once

#include "career/LevelAds.h"

class FacadeLevelAds final : public LevelAds {
 public:
  void ShowInterstitial() override;
  void SetShowingAd() override;
};
