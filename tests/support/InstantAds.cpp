// InstantAds: instant loads on the simulated network and the ad object's components.
#include "support/InstantAds.h"

#include "ads/ConsentGate.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedBidder.h"

namespace stunt::test {

InstantAds MakeInstantAds(platform::World& world, bool withAppOpen) {
  platform::SimulatedAdNetwork& sim = world.System<platform::AdSdks>().simulated();
  for (platform::AdFormat f : {platform::AdFormat::Banner, platform::AdFormat::Interstitial,
                               platform::AdFormat::Rewarded, platform::AdFormat::AppOpen}) {
    sim.SetLoadDelay(f, 0);
  }
  sim.simulatedBidder().SetDelay(0);
  ConsentGate::Open();  // the player has answered the consent question
  InstantAds ads;
  platform::GameObject* go = world.CreateObject("Ads");
  ads.max = go->AddComponent<MaxAdsManager>();
  ads.caller = go->AddComponent<MaxCallerManager>();
  if (withAppOpen) {
    sim.SetReady(platform::AdFormat::AppOpen, false);
    ads.appOpen = go->AddComponent<maxAppOpen>();
  }
  ads.max->UseAmazon = false;
  return ads;
}

}  // namespace stunt::test
