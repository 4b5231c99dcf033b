// AppOpenAdManagerBg: app-open ads of the mobile-ads SDK, loaded once the SDK has started and
// after each return to the game, shown as soon as they have loaded. It survives scene changes
// and keeps the first instance. No return-to-game ad before its first ad has been shown, and
// none on the return from one of the game's own full-screen ads or outside pages.
#pragma once

#include <string>

#include "ads/AppOpenAdSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AppOpenAdManagerBg : public platform::Component {
  STUNT_COMPONENT(AppOpenAdManagerBg, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<AppOpenAdManagerBg>& t);
  void Reflect(platform::FieldVisitor& v) override;

  static inline platform::Ref<AppOpenAdManagerBg> instance;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void LoadAppOpenAd();
  void ShowAdIfAvailable();
  /// An ad is stored and younger than 4 hours.
  bool IsOpenAppAdAvailable() const;

  std::string APPOPEN_AD_UNIT_ID;
  std::string APPOPEN_Background_AD_UNIT_ID;
  std::string TEST_APPOPEN_AD_UNIT_ID;
  /// Load with the test ad unit (a build setting).
  bool isTesting = false;
  platform::ScreenOrientation Orientation = platform::ScreenOrientation::LandscapeLeft;
  bool isAppOpenAdLoaded = false;
  bool isAppOpenAdShown = false;
  bool startAppopen = false;
  bool thread = false;
  bool isshowingad = false;

 private:
  void TakeShowResults();

  platform::MobileAdsSdk* sdk_ = nullptr;
  AppOpenAdSlot slot_;
  // Whether the return to come follows our own ad, decided when the game leaves: the flag of
  // the mediation app-open manager may be cleared by it before this one hears of the return.
  bool returnFollowsOwnAd_ = false;
  // A loaded ad that found this turn taken (by an app-open ad of this or another manager)
  // waits for the next return instead of following that ad straight away.
  bool heldAdReady_ = false;
};
