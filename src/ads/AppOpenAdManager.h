// AppOpenAdManager: app-open ads of the mobile-ads SDK for the player's return after minimising
// the game. Regaining focus loads an ad, which is shown only if it loaded within 4 seconds of
// the request (a late ad would cover the game in the middle of play). Ads are personalised
// only when "ConsentValue" is 2. It survives scene changes and keeps the first instance.
#pragma once

#include <string>

#include "ads/AppOpenAdSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AppOpenAdManager : public platform::Component {
  STUNT_COMPONENT(AppOpenAdManager, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<AppOpenAdManager>& t);
  void Reflect(platform::FieldVisitor& v) override;

  static inline platform::Ref<AppOpenAdManager> instance;
  /// True from the start; nothing sets it false.
  static inline bool shouldShowAd = true;
  static inline std::string AD_UNIT_ID;
  static inline std::string BG_AD_UNIT_ID;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  /// Loads with `AD_UNIT_ID`; shows the ad once loaded only with `playAfterLoad`.
  void LoadAd(bool playAfterLoad);
  /// Loads with `BG_AD_UNIT_ID` and shows the ad once loaded.
  void LoadAdBackground();
  void ShowAdIfAvailable();
  /// An ad is stored and younger than 4 hours.
  bool IsAdAvailable() const;
  /// `loadedWithinTimeLimit` for 4 s of game time.
  platform::Routine CountdownLimit();

  bool isShowingAd = false;
  bool adLoaded = false;
  bool appMinimized = false;
  bool loadedWithinTimeLimit = false;

 private:
  void Load(const std::string& adUnitId, const char* logLine, bool showWhenLoaded);
  void TakeShowResults();

  platform::MobileAdsSdk* sdk_ = nullptr;
  AppOpenAdSlot slot_;
  bool showWhenLoaded_ = false;
  bool returnFollowsOwnAd_ = false;
  bool pauseFollowsOwnAd_ = false;
  platform::RoutineId countdown_ = {};
};
