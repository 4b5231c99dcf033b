// App-open ads of the mediation SDK: the start-up ad once it has loaded, the next one loaded
// when it closes and kept for the next return, no return-to-game ad before the first start-up ad or
// right after one of our own full-screen ads, and one on a later return.
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "ads/VEX_AdsManager.h"

namespace stunt::test {
namespace {

using platform::AdFormat;

class maxAppOpenTest : public AdsTest {
 protected:
  bool AppOpenOnScreen() const {
    return Sim().showing() && Sim().screenAd().format == AdFormat::AppOpen;
  }
  /// The player leaves the game and comes back.
  void LeaveAndReturn() {
    world->SetApplicationPaused(true);
    Frames(1);
    world->SetApplicationPaused(false);
    Frames(1);
  }
};

TEST_F(maxAppOpenTest, TheStartUpAdIsShownOnceLoadedAndTheNextWaitsForTheNextReturn) {
  Sim().SetLoadDelay(AdFormat::AppOpen, 1);
  MakeAds();
  EXPECT_TRUE(log.Contains("MaxSdk: Initialize"));
  EXPECT_EQ(Stats("appOpen").loads, 1) << "MAX started: loaded on the same frame";
  Seconds(0.9);
  EXPECT_FALSE(appOpen->startAppopen);
  Seconds(0.2);
  EXPECT_TRUE(log.Contains("Zezudar: OnAppOpenLoadedEvent"));
  EXPECT_TRUE(appOpen->startAppopen);
  Frames(1);
  ASSERT_TRUE(AppOpenOnScreen());
  EXPECT_TRUE(appOpen->isAppOpenAdShown);
  EXPECT_TRUE(appOpen->isshowingad);

  Sim().Close();
  Frames(1);
  EXPECT_TRUE(log.Contains("Zezudar: _onAppOpenAdHiddenEvent"));
  EXPECT_TRUE(log.Contains("EnterApplicationPause1")) << "the return from the ad itself";
  EXPECT_FALSE(appOpen->isshowingad);
  EXPECT_EQ(Stats("appOpen").loads, 2);
  Seconds(1.2);
  EXPECT_FALSE(AppOpenOnScreen()) << "closing an ad never brings the next one at once";
  EXPECT_EQ(Stats("appOpen").fills, 2);
  LeaveAndReturn();
  Frames(1);
  EXPECT_TRUE(AppOpenOnScreen()) << "the ad loaded after the close is shown on the next return";
}

TEST_F(maxAppOpenTest, NoReturnAdBeforeTheFirstStartUpAd) {
  MakeAdsWithoutAppOpen();
  ASSERT_FALSE(appOpen->startAppopen);
  const int loads = Stats("appOpen").loads;
  log.Clear();
  LeaveAndReturn();
  EXPECT_TRUE(log.Contains("EnterApplicationPauseFalse"));
  EXPECT_FALSE(log.Contains("threadtrue7"));
  EXPECT_EQ(Stats("appOpen").loads, loads);
}

TEST_F(maxAppOpenTest, NoAdOnTheReturnFromOurOwnInterstitialButOnTheNextReturn) {
  MakeAds();
  Frames(2);
  ASSERT_TRUE(AppOpenOnScreen());
  Sim().SetReady(AdFormat::AppOpen, false);  // the next app-open load waits
  Sim().Close();
  Frames(2);
  const int loads = Stats("appOpen").loads;

  log.Clear();
  VEX_AdsManager::ShowInterstitial();
  Frames(1);
  ASSERT_TRUE(Sim().showing());
  Sim().Close();  // the phone resumes the game as the ad closes
  Frames(2);
  EXPECT_TRUE(log.Contains("EnterApplicationPause1"));
  EXPECT_FALSE(log.Contains("threadtrue7"));
  EXPECT_FALSE(appOpen->isshowingad);
  EXPECT_EQ(Stats("appOpen").loads, loads);

  log.Clear();
  LeaveAndReturn();
  EXPECT_TRUE(log.Contains("threadtrue7"));
  EXPECT_EQ(Stats("appOpen").loads, loads + 1);
  Sim().SetReady(AdFormat::AppOpen, true);
  Frames(2);
  EXPECT_TRUE(AppOpenOnScreen());
}

TEST_F(maxAppOpenTest, AnOutsidePageOpenedByAScreenSuppressesOneReturnAd) {
  MakeAds();
  Frames(2);
  Sim().SetReady(AdFormat::AppOpen, false);
  Sim().Close();
  Frames(2);
  appOpen->isshowingad = true;  // what a screen's isshowing() does before opening a link
  log.Clear();
  LeaveAndReturn();
  EXPECT_TRUE(log.Contains("EnterApplicationPauseTrue"));
  EXPECT_TRUE(log.Contains("EnterApplicationPause1"));
  EXPECT_FALSE(log.Contains("threadtrue7"));
  LeaveAndReturn();
  EXPECT_TRUE(log.Contains("threadtrue7"));
}

TEST_F(maxAppOpenTest, AFailedDisplayAsksForAnotherAd) {
  Sim().FailShows(AdFormat::AppOpen, 1);
  MakeAds();
  Frames(2);
  EXPECT_TRUE(log.Contains("Zezudar: _onAppOpenAdFailedToDisplayEvent"));
  Frames(3);
  EXPECT_TRUE(AppOpenOnScreen());
  EXPECT_EQ(Stats("appOpen").loads, 2);
}

}  // namespace
}  // namespace stunt::test
