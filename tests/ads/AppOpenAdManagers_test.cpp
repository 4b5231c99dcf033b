// The AdMob app-open managers: the background manager loads once AdMob has started and shows its
// ad once loaded, never one older than 4 hours; the focus manager shows an ad on regaining focus
// only when it loaded within 4 s, personalised only with "ConsentValue" 2; and with every
// manager placed, a return to the game brings one app-open ad.
#include <gtest/gtest.h>

#include "AdMobTest.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenAdManagerBg.h"
#include "platform/services/FakeClock.h"
#include "platform/services/TimeSpan.h"

namespace stunt::test {
namespace {

using platform::AdFormat;

class AppOpenAdManagersTest : public AdMobTest {
 protected:
  AppOpenAdManagerBg* MakeBg() {
    bg = Screen<AppOpenAdManagerBg>("AppOpenBg");
    MakeAdMob();
    return bg;
  }
  AppOpenAdManager* MakeFocus() {
    focus = Screen<AppOpenAdManager>("AppOpenFocus");
    Frames(1);
    return focus;
  }
  /// The player minimises the game and comes back to it.
  void LeaveAndReturn() {
    world->SetApplicationFocus(false);
    world->SetApplicationPaused(true);
    Frames(1);
    world->SetApplicationPaused(false);
    world->SetApplicationFocus(true);
    Frames(1);
  }
  bool AppOpenUp() const { return AdOnScreen(AdFormat::AppOpen); }

  AppOpenAdManagerBg* bg = nullptr;
  AppOpenAdManager* focus = nullptr;
};

TEST_F(AppOpenAdManagersTest, TheBackgroundManagerShowsTheAdLoadedAfterAdMobStarted) {
  MakeBg();
  EXPECT_TRUE(log.Contains("AppOpenThreadcalled"));
  EXPECT_FALSE(admob->threadAdmob()) << "the manager takes the flag";
  Frames(2);
  ASSERT_TRUE(AppOpenUp());
  EXPECT_EQ(Sim().screenAd().network, "admob");
  EXPECT_TRUE(bg->startAppopen);
  EXPECT_TRUE(bg->isshowingad);
  EXPECT_TRUE(bg->isAppOpenAdShown);
  EXPECT_EQ(Npa("appOpen"), "") << "a plain request";
  Sim().Close();
  Frames(2);
  EXPECT_TRUE(log.Contains("Closedappopenad"));
  EXPECT_FALSE(bg->isAppOpenAdShown);
  EXPECT_FALSE(bg->IsOpenAppAdAvailable());

  // The return from its own ad shows nothing; the next return loads with the background unit.
  EXPECT_TRUE(log.Contains("EnterApplicationPause1"));
  LeaveAndReturn();
  Frames(2);
  EXPECT_TRUE(AppOpenUp());
  EXPECT_EQ(AdMobStats("appOpenBackground").loads, 1);
}

TEST_F(AppOpenAdManagersTest, NoReturnAdBeforeTheFirstAdAndNoneOlderThanFourHours) {
  Sim().SetReady(AdFormat::AppOpen, false);
  MakeBg();
  LeaveAndReturn();
  EXPECT_FALSE(log.Contains("threadtrue7")) << "no return ad before the first one";

  Sim().SetReady(AdFormat::AppOpen, true);  // the start-up ad arrives and shows
  Frames(2);
  ASSERT_TRUE(AppOpenUp());
  Sim().Close();
  Frames(2);

  // An ad loaded on a return that finds the turn taken waits; four hours on it is too old.
  bg->LoadAppOpenAd();
  Frames(2);
  EXPECT_FALSE(AppOpenUp()) << "the start-up turn was taken";
  ASSERT_TRUE(bg->IsOpenAppAdAvailable());
  services->fakeClock->Advance(platform::TimeSpan::FromHours(4) +
                               platform::TimeSpan::FromSeconds(1));
  EXPECT_FALSE(bg->IsOpenAppAdAvailable());
  Sim().SetLoadDelay(AdFormat::AppOpen, 1);
  LeaveAndReturn();
  EXPECT_TRUE(log.Contains("threadtrue7"));
  Frames(2);
  EXPECT_FALSE(AppOpenUp()) << "an ad loaded more than 4 hours ago is not shown";
  Seconds(1.1);
  EXPECT_TRUE(AppOpenUp()) << "a fresh one is loaded and shown instead";
}

TEST_F(AppOpenAdManagersTest, TheFocusManagerShowsOnlyAnAdLoadedWithinFourSeconds) {
  struct Case {
    float loadSeconds;
    bool shown;
  };
  for (const Case c : {Case{1, true}, Case{3.9f, true}, Case{4.5f, false}}) {
    SCOPED_TRACE(c.loadSeconds);
    Restart();
    MakeFocus();
    Sim().SetLoadDelay(AdFormat::AppOpen, c.loadSeconds);
    LeaveAndReturn();
    EXPECT_TRUE(log.Contains("LOAD AD BACKGROUND"));
    EXPECT_TRUE(focus->loadedWithinTimeLimit);
    Seconds(c.loadSeconds + 0.1);
    EXPECT_EQ(AppOpenUp(), c.shown);
    EXPECT_FALSE(focus->loadedWithinTimeLimit && c.loadSeconds > 4);
    EXPECT_EQ(Sim().simulatedMobileAds().LastOrientation(AdMobUnit("appOpenBackground")),
              platform::ScreenOrientation::LandscapeLeft);
  }
}

TEST_F(AppOpenAdManagersTest, TheFocusManagerPersonalisesOnlyWithConsentValueTwo) {
  for (const int value : {2, 1, 0}) {
    SCOPED_TRACE(value);
    Restart();
    services->preferences.SetInt("ConsentValue", value);
    MakeFocus();
    focus->LoadAd(false);
    EXPECT_EQ(Npa("appOpen"), value == 2 ? "0" : "1");
    EXPECT_TRUE(log.Contains("LOAD AD"));
    Frames(2);
    EXPECT_TRUE(focus->adLoaded);
    EXPECT_FALSE(AppOpenUp()) << "LoadAd(false) only loads";
  }
}

TEST_F(AppOpenAdManagersTest, FocusChangesWhileItsAdIsUpAreIgnored) {
  MakeFocus();
  LeaveAndReturn();
  Frames(2);
  ASSERT_TRUE(focus->isShowingAd);
  const int loads = AdMobStats("appOpenBackground").loads;
  world->SetApplicationFocus(false);
  world->SetApplicationFocus(true);
  Frames(1);
  EXPECT_FALSE(focus->appMinimized);
  EXPECT_EQ(AdMobStats("appOpenBackground").loads, loads);
  Sim().Close();
  Frames(2);
  EXPECT_TRUE(log.Contains("Closed app open ad"));
  EXPECT_FALSE(focus->isShowingAd);
}

TEST_F(AppOpenAdManagersTest, EveryManagerPlacedStillBringsOneAdPerReturn) {
  MakeAds();  // the mediation app-open manager shows the start-up ad
  MakeBg();
  MakeFocus();
  Frames(3);
  ASSERT_TRUE(AppOpenUp());
  Sim().Close();
  Frames(5);
  EXPECT_FALSE(Sim().showing()) << "no second ad right after the first";

  LeaveAndReturn();
  Frames(5);
  ASSERT_TRUE(AppOpenUp());
  Sim().Close();
  Seconds(5);
  EXPECT_FALSE(Sim().showing()) << "one ad for one return";

  // The return from our own interstitial brings none, from any manager.
  appOpen->isshowingad = true;
  LeaveAndReturn();
  Seconds(5);
  EXPECT_FALSE(Sim().showing());
}

}  // namespace
}  // namespace stunt::test
