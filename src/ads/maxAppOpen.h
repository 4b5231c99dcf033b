// maxAppOpen: app-open ads of the mediation SDK, shown at start and when the player comes back
// to the game. It survives scene changes and keeps the first instance. It owns `isshowingad`,
// which the rest of the ad layer sets just before its own full-screen ads and outside pages,
// so the return from those shows no app-open ad.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class MediationSdk;
struct AdError;
struct AdInfo;
}  // namespace platform

class maxAppOpen : public platform::Component {
  STUNT_COMPONENT(maxAppOpen, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<maxAppOpen>& t);
  void Reflect(platform::FieldVisitor& v) override;

  static inline platform::Ref<maxAppOpen> Instance;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void LoadAppOpenAd();
  void ShowAppOpenAdIfReady();
  /// Waits for the first loaded ad and shows it.
  platform::Routine ShowAddAPPStart();

  /// The app-open ad unit (a build setting).
  std::string AppOpenID;
  bool sameinit = false;
  bool Firebaseremote = false;
  /// A loaded ad awaits showing.
  bool isAppOpenAdLoaded = false;
  bool isAppOpenAdShown = false;
  /// An app-open ad has been shown in this run; returns to the game show ads only after that.
  bool startAppopen = false;
  /// Load an ad on the next frame.
  bool thread = false;
  /// The next return to the game follows our own full-screen ad or outside page.
  bool isshowingad = false;

 private:
  void OnAppOpenLoadedEvent(const platform::AdInfo& info);
  void OnAppOpenAdLoadFailedEvent(const platform::AdError& error);
  void OnAppOpenAdDisplayedEvent(const platform::AdInfo& info);
  void OnAppOpenAdFailedToDisplayEvent(const platform::AdError& error,
                                       const platform::AdInfo& info);
  void OnAppOpenAdHiddenEvent(const platform::AdInfo& info);
  void OnAppOpenAdClickedEvent(const platform::AdInfo& info);
  void OnAppOpenAdRevenuePaidEvent(const platform::AdInfo& info);

  platform::MediationSdk* max_ = nullptr;
  bool registered_ = false;
  // The ad loaded after one closes waits for the next return to the game instead of showing
  // at once: shown at once, every close would bring the next ad and the game could not be
  // played.
  bool holdNextLoad_ = false;
  bool heldAdReady_ = false;
  // The next load request comes from the player's return to the game.
  bool returned_ = false;
};
