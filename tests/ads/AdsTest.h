// AdsTest: a world with the scene-surviving ad object (MaxAdsManager, MaxCallerManager,
// maxAppOpen) over the simulated network, with instant loads and bids, a 4 GB device online,
// and a fresh process for every test. Also a screen that waits for a rewarded video with its
// own pending marker, as the game's screens do.
#pragma once

#include <functional>
#include <string>

#include "ads/ConsentGate.h"
#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "ads/maxAppOpen.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedBidder.h"
#include "platform/sdk/SimulatedMediation.h"
#include "support/WorldTest.h"

namespace stunt::test {

/// Subscribes to the completion event while enabled; pays itself only when its marker is set.
class RewardScreen : public platform::Component {
  STUNT_COMPONENT(RewardScreen, platform::Component)
 public:
  void OnEnable() override {
    if (MaxAdsManager* m = MaxAdsManager::Instance.Get()) {
      m->OnRewardedAdCompletedEvent.Add(this, &RewardScreen::Completed);
    }
  }
  void OnDisable() override {
    if (MaxAdsManager* m = MaxAdsManager::Instance.Get()) {
      m->OnRewardedAdCompletedEvent.Remove(this, &RewardScreen::Completed);
    }
  }
  void Completed() {
    ++calls;
    timeScaleAtReward = world().time().timeScale();
    if (!pending.empty()) {
      ++paid;
      pending.clear();
    }
  }
  /// What this screen asked the video for ("" when it asked for nothing).
  std::string pending;
  int calls = 0;
  int paid = 0;
  float timeScaleAtReward = -1;
};

/// The multiplayer unlock: listens to the static mode-unlock event.
class ModeUnlockScreen : public platform::Component {
  STUNT_COMPONENT(ModeUnlockScreen, platform::Component)
 public:
  void OnEnable() override {
    MaxAdsManager::OnRewardedAdCompletedForMultiplayer.Add(this, &ModeUnlockScreen::Unlocked);
  }
  void OnDisable() override {
    MaxAdsManager::OnRewardedAdCompletedForMultiplayer.Remove(this, &ModeUnlockScreen::Unlocked);
  }
  void Unlocked() { ++calls; }
  int calls = 0;
};

/// The ad layer's own scenes: "Start" holds the ad object and a panel with a bound banner,
/// "Menu" another copy of the ad object (as every start scene of a build has) and an offer wall.
inline std::string AdScenesDir() {
  return std::string(STUNT_TEST_FIXTURES) + "/../ads/fixtures";
}

class AdsTest : public WorldTest {
 protected:
  explicit AdsTest(std::string content = FixtureDir("core"))
      : WorldTest(content), content_(std::move(content)) {
    platform::ProcessStatics::ResetAll();
    ConsentGate::Open();  // the player has answered; tests of the wait close it again
    services->device.SetSystemMemoryMB(4096);
    InstantLoads();
  }
  ~AdsTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// A fresh process and world on the same services (device, folder, clock).
  void Restart() {
    world.reset();
    platform::ProcessStatics::ResetAll();
    ConsentGate::Open();
    world = MakeWorld(content_);
    world->SetServices(services.get());
    InstantLoads();
    log.Clear();
  }
  void InstantLoads() {
    for (platform::AdFormat f : {platform::AdFormat::Banner, platform::AdFormat::Interstitial,
                                 platform::AdFormat::Rewarded, platform::AdFormat::AppOpen}) {
      Sim().SetLoadDelay(f, 0);
    }
    Sim().simulatedBidder().SetDelay(0);
  }
  platform::SimulatedAdNetwork& Sim() const {
    return world->System<platform::AdSdks>().simulated();
  }

  /// Builds the ad object; `configure` sets the manager's fields before its first frame, which
  /// this runs (the SDK initialises and the first loads go out).
  void MakeAds(const std::function<void(MaxAdsManager&)>& configure = {}) {
    platform::GameObject* go = world->CreateObject("Ads");
    max = go->AddComponent<MaxAdsManager>();
    caller = go->AddComponent<MaxCallerManager>();
    appOpen = go->AddComponent<maxAppOpen>();
    max->UseAmazon = false;
    if (configure) configure(*max);
    Frames(1);
  }
  /// Makes the ad object with no start-up app-open ad in the way.
  void MakeAdsWithoutAppOpen(const std::function<void(MaxAdsManager&)>& configure = {}) {
    Sim().SetReady(platform::AdFormat::AppOpen, false);
    MakeAds(configure);
    Frames(2);
  }
  std::string Unit(const char* format) const {
    return services->buildSettings.AdUnitId("max", format);
  }
  platform::AdUnitStats Stats(const char* format) const { return Sim().Stats(Unit(format)); }
  template <class T>
  T* Screen(const char* name) {
    return world->CreateObject(name)->AddComponent<T>();
  }

  MaxAdsManager* max = nullptr;
  MaxCallerManager* caller = nullptr;
  maxAppOpen* appOpen = nullptr;

 private:
  std::string content_;
};

}  // namespace stunt::test
