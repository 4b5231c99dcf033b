// AdMobTest: the ads test world with the AdMob side of the ad object — the manager, its start-up
// component when asked for, and the app-open managers — over the simulated network, whose
// mobile-ads callbacks run on its worker thread, as on a phone.
#pragma once

#include <string>

#include "AdsTest.h"
#include "ads/AdMobManager.h"
#include "platform/sdk/SimulatedMobileAds.h"

namespace stunt::test {

class AdMobTest : public AdsTest {
 protected:
  AdMobTest() {
    Sim().SetLoadDelay(platform::AdFormat::Native, 0);
    Sim().SetCallbackThread(platform::CallbackThread::Worker);
  }
  /// An AdMob manager started with `consent` (or not started), after one frame.
  AdMobManager* MakeAdMob(bool start = true, bool consent = true) {
    admob = Screen<AdMobManager>("AdMob");
    if (start) admob->initializeAds(consent, [this] { ++initCallbacks; });
    Frames(2);
    return admob;
  }
  std::string AdMobUnit(const char* format) const {
    return services->buildSettings.AdUnitId("admob", format);
  }
  platform::AdUnitStats AdMobStats(const char* format) const {
    return Sim().Stats(AdMobUnit(format));
  }
  std::string Npa(const char* format) const {
    return Sim().simulatedMobileAds().LastRequest(AdMobUnit(format)).Extra("npa");
  }
  bool AdOnScreen(platform::AdFormat format) const {
    return Sim().showing() && Sim().screenAd().format == format;
  }

  AdMobManager* admob = nullptr;
  int initCallbacks = 0;
};

}  // namespace stunt::test
