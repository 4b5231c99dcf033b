// AdSdks: the world's ad networks, consent form and attribution SDK. Game code reaches them as
// world.System<platform::AdSdks>() and sees only the interfaces; on the desktop and in tests
// the simulated network stands behind them. At the start of each frame (the input phase,
// before the components' OnFrame) it advances the network and delivers its notifications;
// while a full-screen ad is up, the back key is the ad's: it closes the ad once it may close.
#pragma once

#include <memory>

#include "platform/core/WorldSystem.h"

namespace platform {

class AttributionSdk;
class BidderSdk;
class ConsentFormSdk;
class MediationSdk;
class MobileAdsSdk;
class SimulatedAdNetwork;
class World;

class AdSdks : public WorldSystem {
 public:
  /// Serves the world with a simulated network that pauses the world's application while a
  /// full-screen ad covers it.
  explicit AdSdks(World& world);
  ~AdSdks() override;

  MediationSdk& mediation();
  BidderSdk& bidder();
  MobileAdsSdk& mobileAds();
  ConsentFormSdk& consentForm();
  AttributionSdk& attribution();
  /// The simulated network (tests, the scenario runner and the desktop front end drive it).
  SimulatedAdNetwork& simulated() { return *network_; }

  /// Advances the network; a full-screen ad on screen takes the back key.
  void OnInput() override;

 private:
  void TakeBackKey();

  World& world_;
  std::unique_ptr<SimulatedAdNetwork> network_;
};

}  // namespace platform
