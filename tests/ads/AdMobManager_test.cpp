// The AdMob manager: nothing before the SDK has started, the start handed from the SDK's
// thread to the frame, the medium rectangle of the result panels that is requested and taken
// down at once, the consent extra on every request, and the reward paid on the main thread.
#include "ads/AdMobManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "AdMobTest.h"
#include "ads/FacadeLevelAds.h"
#include "ads/ORBAdsManager.h"
#include "career/LevelAds.h"

namespace stunt::test {
namespace {

using platform::AdFormat;
using platform::AdSize;
using platform::BannerPosition;

// Drives the AdMob manager against the simulated network and checks its log lines, its flags and
// the network's counts of loads, creates and destroys. The fixture makes the network answer on a
// worker thread, so tests step frames to let results reach the main thread before they look. Most
// tests start from MakeAdMob, which creates the manager, starts it unless told not to and runs two
// frames. Banners, interstitials and rewarded ads are then shown directly or through the static
// callers.
constexpr AdSize kRectangle{300, 250};

TEST_F(AdMobTest, EveryCallBeforeTheSdkHasStartedLogsAndDoesNothing) {
  // The manager exists but initializeAds is never called, which is the state each case below
  // needs.
  MakeAdMob(false);
  struct Case {
    const char* line;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"BannerShow! AdMob is Not Initialized yet.",
       [&] {
         admob->ShowBannerAd({320, 50}, BannerPosition::TopCenter);
       }},
      {"LargeBannerShow! AdMob is Not Initialized yet.",
       [&] { admob->ShowLargeBannerAd(kRectangle, BannerPosition::BottomLeft); }},
      {"InterstitialLoad! AdMob is Not Initialized yet.", [&] { admob->RequestInterstitialAd(); }},
      {"InterstitialShow! AdMob is Not Initialized yet.", [&] { admob->ShowInterstitialAd(); }},
      {"isInterstitialAvailable! AdMob is Not Initialized yet.",
       [&] { EXPECT_FALSE(admob->isInterstitialAdAvailable()); }},
      {"RewardedLoad! AdMob is Not Initialized yet.", [&] { admob->LoadRewardedAd(); }},
      {"RewardedShow! AdMob is Not Initialized yet.", [&] { admob->ShowRewardedAd([] {}); }},
      {"RewaredAvailable! AdMob is Not Initialized yet.",
       [&] { EXPECT_FALSE(admob->isRewardedAdAvailable()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared for each case, so the expected line can only come from the call under test.
    log.Clear();
    c.call();
    Frames(1);
    // The text is matched literally, unusual spellings included, so a changed log message must be
    // changed in the table too.
    EXPECT_TRUE(log.Contains(std::string("ORB Plugin:: AdMobManager:: ") + c.line));
  }
  // Kept out of the table because no log line is expected of it; it only has to leave the counts
  // below at zero.
  admob->HideAllBannerAds();
  EXPECT_EQ(Sim().simulatedMobileAds().liveAds(), 0);
  for (const char* format : {"banner", "bigBanner", "interstitial", "rewarded"}) {
    EXPECT_EQ(AdMobStats(format).loads, 0) << format;
    EXPECT_EQ(AdMobStats(format).creates, 0) << format;
  }
}

TEST_F(AdMobTest, TheSdkStartIsHandedFromItsThreadToTheFrame) {
  MakeAdMob(false);
  admob->initializeAds(true, [this] { ++initCallbacks; });
  EXPECT_FALSE(admob->isInitialized);
  Frames(1);  // the SDK answers on its thread; the flag waits for the frame
  // Shows that the answer really came from another thread, without which the handover would not be
  // tested.
  EXPECT_NE(Sim().lastCallbackThread(), std::this_thread::get_id());
  Frames(1);
  EXPECT_TRUE(admob->isInitialized);
  EXPECT_TRUE(admob->threadAdmob());
  EXPECT_EQ(initCallbacks, 1);
  EXPECT_TRUE(log.Contains("threadtrue5"));
  EXPECT_TRUE(log.Contains("ORB Plugin:: AdMobManager:: Initialization Successful"));
  // Starting the SDK loads one interstitial and one rewarded ad without being asked; later tests
  // count from this 1.
  EXPECT_EQ(AdMobStats("interstitial").loads, 1);
  EXPECT_EQ(AdMobStats("rewarded").loads, 1);
  // Further frames must not run the start callback again.
  Frames(5);
  EXPECT_EQ(initCallbacks, 1);
}

TEST_F(AdMobTest, ASecondManagerDestroysItsOwnObject) {
  MakeAdMob();
  AdMobManager* second = Screen<AdMobManager>("Second");
  // The second manager removes its object within this frame, so the pointer must not be
  // dereferenced afterwards.
  Frames(1);
  EXPECT_EQ(AdMobManager::adManager.Get(), admob);
  EXPECT_EQ(world->Find("Second"), nullptr);
  (void)second;
  EXPECT_EQ(services->application.SleepTimeout(), -1) << "the screen never sleeps";
}

TEST_F(AdMobTest, TheMediumRectangleIsRequestedOnceAndNeverStaysOnScreen) {
  MakeAdMob();
  log.Clear();
  // Goes through LevelAds, so the facade between it and the manager is tested as well.
  LevelAds::Install(std::make_shared<FacadeLevelAds>());
  LevelAds::Current().ShowLargeBanner();
  Frames(3);
  const platform::AdUnitStats stats = AdMobStats("bigBanner");
  EXPECT_EQ(stats.creates, 1);
  EXPECT_EQ(stats.loads, 1);
  // One create matched by one destroy means the rectangle was already taken down within these
  // frames.
  EXPECT_EQ(stats.destroys, 1);
  EXPECT_FALSE(stats.visible);
  EXPECT_EQ(log.Count("Large Rectangele Banner Request"), 1);
  EXPECT_EQ(admob->largeBannerStatus, AdMobManager::BannerStatus::Hiding);
  EXPECT_EQ(admob->largeBannerView, 0u);
  EXPECT_TRUE(Sim().banners().empty());

  LevelAds::Current().HideLargeBanner();  // leaving the panel: nothing left to take down
  // Still 1: hiding with no view left must not destroy a second time.
  EXPECT_EQ(AdMobStats("bigBanner").destroys, 1);
  LevelAds::Current().ShowLargeBanner();
  EXPECT_EQ(AdMobStats("bigBanner").loads, 2) << "one request per showing";
}

TEST_F(AdMobTest, EveryRequestCarriesTheConsentAnswer) {
  for (const bool consent : {true, false}) {
    SCOPED_TRACE(consent);
    Restart();
    // The fixture's constructor set this delay before Restart, so it is set again for each pass.
    Sim().SetLoadDelay(AdFormat::Native, 0);
    MakeAdMob(true, consent);
    admob->ShowBannerAd({320, 50}, BannerPosition::TopCenter);
    admob->ShowLargeBannerAd(kRectangle, BannerPosition::BottomLeft);
    // The npa extra asks AdMob for non-personalised ads, so consent gives 0 and refusal gives 1.
    const char* npa = consent ? "0" : "1";
    // The two banner requests come from the calls above, the interstitial and rewarded ones from
    // the start itself.
    for (const char* format : {"banner", "bigBanner", "interstitial", "rewarded"}) {
      EXPECT_EQ(Npa(format), npa) << format;
    }
  }
}

TEST_F(AdMobTest, ASmallBannerShowsOnceLoadedAndHidesForGood) {
  MakeAdMob();
  admob->ShowBannerAd({320, 50}, BannerPosition::TopCenter);
  Frames(2);
  EXPECT_TRUE(log.Contains("HandleBannerAdLoaded event received"));
  // An assertion that stops the test, because the next line reads the first element.
  ASSERT_EQ(Sim().banners().size(), 1u);
  EXPECT_EQ(Sim().banners()[0].network, "admob");
  admob->HideBannerAd();
  EXPECT_TRUE(Sim().banners().empty());
  EXPECT_EQ(AdMobStats("banner").destroys, 1);
}

TEST_F(AdMobTest, TheRewardIsPaidOnTheMainThreadOnceAndTheNextAdLoads) {
  MakeAdMob();
  ASSERT_TRUE(admob->isRewardedAdAvailable());
  std::thread::id paidOn;
  int paid = 0;
  admob->ShowRewardedAd([&] {
    ++paid;
    paidOn = std::this_thread::get_id();
  });
  Frames(1);
  ASSERT_TRUE(AdOnScreen(AdFormat::Rewarded));
  ASSERT_TRUE(Sim().Complete());
  // Completion is reported on the worker thread; these frames let the manager pay from the main
  // one.
  Frames(2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(paidOn, std::this_thread::get_id());
  EXPECT_TRUE(log.Contains("HandleRewardedAdRewarded event received"));
  EXPECT_TRUE(log.Contains("Giving Reward"));
  // The pending flag is down again, so the two frames that follow must not pay twice.
  EXPECT_FALSE(admob->isRewarded());
  Frames(2);
  EXPECT_EQ(paid, 1);
  // One load from the start and one after the ad was used.
  EXPECT_EQ(AdMobStats("rewarded").loads, 2);
}

TEST_F(AdMobTest, WithoutARewardedAdTheStaticCallerRunsItsFallback) {
  // Set before the manager starts, so no rewarded ad is ready when the start asks for one.
  Sim().SetReady(AdFormat::Rewarded, false);
  MakeAdMob();
  int fallback = 0, paid = 0;
  ORBAdsManager::ShowRewardedAd([&] { ++paid; }, [&] { ++fallback; });
  Frames(2);
  EXPECT_EQ(fallback, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(Sim().showing());
  EXPECT_FALSE(ORBAdsManager::IsInitialized());
}

TEST_F(AdMobTest, AnInterstitialSetsTheAppOpenFlagAndTheNextLoadsWhenItCloses) {
  MakeAdsWithoutAppOpen();
  MakeAdMob();
  // Cleared first, so the true value below can only come from showing the interstitial.
  appOpen->isshowingad = false;
  ORBAdsManager::ShowInterstitialAd();
  // Checked before a frame runs: the flag has to be set during the call itself.
  EXPECT_TRUE(appOpen->isshowingad);
  Frames(1);
  ASSERT_TRUE(AdOnScreen(AdFormat::Interstitial));
  EXPECT_EQ(Sim().screenAd().network, "admob");
  Sim().Close();
  Frames(2);
  EXPECT_TRUE(log.Contains("HandleInterstitialAdClosed event received"));
  // The first load belongs to the start; the second follows the close.
  EXPECT_EQ(AdMobStats("interstitial").loads, 2);
}

}  // namespace
}  // namespace stunt::test
