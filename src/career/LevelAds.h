// LevelAds: the ads a level scene asks for — an interstitial on pause and at the end of a level,
// the medium-rectangle banner of the level-complete screen, and the app-open suppression when
// the player is taken out of the game. The level code calls only this; the ad layer installs
// its implementation, which passes the requests through the ad facade's gates. Until one is
// installed (and in a build without ads) every request does nothing.
#pragma once

#include <memory>

class LevelAds {
 public:
  virtual ~LevelAds() = default;

  /// An interstitial through the ad facade.
  virtual void ShowInterstitial() {}
  /// The medium-rectangle banner (300 x 250) at the bottom left.
  virtual void ShowLargeBanner() {}
  virtual void HideLargeBanner() {}
  /// Sets the app-open manager's `isshowingad`: no app-open ad on the next return to the game.
  virtual void SetShowingAd() {}

  /// The installed implementation, or the one that asks for nothing.
  static LevelAds& Current();
  /// Installs the ad layer's implementation; null puts the silent one back. A fresh process
  /// (platform::ProcessStatics) starts with the silent one.
  static void Install(std::shared_ptr<LevelAds> ads);
};
