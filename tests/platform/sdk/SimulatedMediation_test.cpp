// The simulated mediation SDK: scripted fills and failures, load delays, shows that stay up
// until closed, the reward before the hide, display failures, readiness switches, banners and
// the control surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedMediation.h"
#include "support/Frames.h"

namespace stunt::test {
namespace {

using platform::AdError;
using platform::AdFormat;
using platform::AdInfo;
using platform::AdReward;
using Lines = std::vector<std::string>;

/// Writes every notification it gets as "event unit".
struct Recorder : platform::Object {
  Lines lines;
  void Loaded(const AdInfo& i) { lines.push_back("loaded " + i.adUnitId); }
  void LoadFailed(const AdError& e) { lines.push_back("loadFailed " + e.adUnitId); }
  void Displayed(const AdInfo& i) { lines.push_back("displayed " + i.adUnitId); }
  void DisplayFailed(const AdError& e, const AdInfo&) {
    lines.push_back("displayFailed " + std::to_string(e.code));
  }
  void Hidden(const AdInfo& i) { lines.push_back("hidden " + i.adUnitId); }
  void Clicked(const AdInfo& i) { lines.push_back("clicked " + i.adUnitId); }
  void Reward(const AdReward&, const AdInfo& i) { lines.push_back("reward " + i.adUnitId); }

  void Listen(platform::MediationAdEvents& e) {
    e.loaded.Add(this, &Recorder::Loaded);
    e.loadFailed.Add(this, &Recorder::LoadFailed);
    e.displayed.Add(this, &Recorder::Displayed);
    e.displayFailed.Add(this, &Recorder::DisplayFailed);
    e.hidden.Add(this, &Recorder::Hidden);
    e.clicked.Add(this, &Recorder::Clicked);
    e.rewardReceived.Add(this, &Recorder::Reward);
  }
};

class SimulatedMediationTest : public ::testing::Test {
 protected:
  SimulatedMediationTest() {
    platform::Log::SetConsole(false);
    rec.Listen(max.InterstitialEvents());
    rec.Listen(max.RewardedEvents());
    rec.Listen(max.AppOpenEvents());
    rec.Listen(max.BannerEvents());
    net.SetLoadDelay(AdFormat::Interstitial, 0);
    net.SetLoadDelay(AdFormat::Rewarded, 0);
    net.SetLoadDelay(AdFormat::AppOpen, 0);
    net.SetLoadDelay(AdFormat::Banner, 0);
  }
  void Frames(int n, float realPerFrame = kFrame) {
    for (int i = 0; i < n; ++i) net.Advance(kFrame, realPerFrame);
  }
  /// Loads the rewarded unit and steps until it is ready.
  void ReadyRewarded() {
    max.LoadRewardedAd("rw");
    Frames(1);
    ASSERT_TRUE(max.IsRewardedAdReady("rw"));
    rec.lines.clear();
  }

  platform::LogCapture log;
  platform::SimulatedAdNetwork net;
  platform::MediationSdk& max = net.mediation();
  Recorder rec;
};

TEST_F(SimulatedMediationTest, AScriptFailsTwiceThenFills) {
  ASSERT_TRUE(net.SetScript("in", AdFormat::Interstitial, "fail, fail, fill"));
  for (int i = 0; i < 3; ++i) {
    max.LoadInterstitial("in");
    Frames(1);
  }
  EXPECT_EQ(rec.lines, (Lines{"loadFailed in", "loadFailed in", "loaded in"}));
  EXPECT_TRUE(max.IsInterstitialReady("in"));
  platform::AdUnitStats s = net.Stats("in");
  EXPECT_EQ(s.loads, 3);
  EXPECT_EQ(s.failures, 2);
  EXPECT_EQ(s.fills, 1);
}

TEST_F(SimulatedMediationTest, FormatFailuresComeBeforeTheUnitScript) {
  ASSERT_TRUE(net.SetScript("in", AdFormat::Interstitial, "fill, fail"));
  ASSERT_TRUE(net.Command("fail-load interstitial 1"));
  for (int i = 0; i < 3; ++i) {
    max.LoadInterstitial("in");
    Frames(1);
    max.ShowInterstitial("in");  // uses up a filled ad so the next load is not ignored
    net.Close();
    Frames(1);
  }
  Lines loads;
  for (const std::string& l : rec.lines) {
    if (l.rfind("load", 0) == 0) loads.push_back(l);
  }
  EXPECT_EQ(loads, (Lines{"loadFailed in", "loaded in", "loadFailed in"}));
}

TEST_F(SimulatedMediationTest, ALoadAnswersAfterItsDelayInGameSecondsAndOnlyOnce) {
  net.SetLoadDelay("in", AdFormat::Interstitial, 0.5f);
  max.LoadInterstitial("in");
  max.LoadInterstitial("in");                           // under way: ignored
  for (int i = 0; i < 29; ++i) net.Advance(kFrame, 1);  // real time does not count
  EXPECT_TRUE(rec.lines.empty());
  Frames(1);
  EXPECT_EQ(rec.lines, (Lines{"loaded in"}));
  EXPECT_EQ(net.Stats("in").loads, 2);
  EXPECT_EQ(net.Stats("in").fills, 1);
}

TEST_F(SimulatedMediationTest, NotificationsWaitForTheNextAdvance) {
  max.LoadInterstitial("in");
  EXPECT_TRUE(rec.lines.empty());
  net.Advance(0, 0);
  EXPECT_EQ(rec.lines, (Lines{"loaded in"}));
}

TEST_F(SimulatedMediationTest, ARewardedVideoPaysBeforeItIsHidden) {
  ReadyRewarded();
  max.ShowRewardedAd("rw");
  Frames(1);
  EXPECT_EQ(rec.lines, (Lines{"displayed rw"}));
  ASSERT_TRUE(net.showing());
  EXPECT_EQ(net.screenAd().format, AdFormat::Rewarded);
  EXPECT_FALSE(max.IsRewardedAdReady("rw")) << "a shown ad is used up";
  ASSERT_TRUE(net.Command("complete"));
  EXPECT_FALSE(net.showing());
  Frames(1);
  EXPECT_EQ(rec.lines, (Lines{"displayed rw", "reward rw", "hidden rw"}));
}

TEST_F(SimulatedMediationTest, AnAdStaysUpUntilClosedAndPaysWhenItsCountdownEnds) {
  net.SetShowSeconds(AdFormat::Rewarded, 2);
  ReadyRewarded();
  max.ShowRewardedAd("rw");
  Frames(60, 1.0f / 60);  // one real second
  EXPECT_NEAR(net.screenAd().secondsLeft, 1.0f, 0.01f);
  EXPECT_FALSE(net.screenAd().rewardEarned);
  Frames(60, 1.0f / 60);
  EXPECT_TRUE(net.screenAd().rewardEarned);
  Frames(600);
  ASSERT_TRUE(net.showing()) << "the countdown only makes it closable";
  net.Close();
  Frames(1);
  EXPECT_EQ(rec.lines, (Lines{"displayed rw", "reward rw", "hidden rw"}));
}

TEST_F(SimulatedMediationTest, ClosingEarlyPaysNothing) {
  ReadyRewarded();
  max.ShowRewardedAd("rw");
  Frames(1);
  ASSERT_TRUE(net.Command("close"));
  Frames(1);
  EXPECT_EQ(rec.lines, (Lines{"displayed rw", "hidden rw"}));
}

TEST_F(SimulatedMediationTest, AutoCloseEndsTheAdWithItsCountdown) {
  net.SetAutoClose(true);
  net.SetShowSeconds(AdFormat::Rewarded, 0.5f);
  ReadyRewarded();
  max.ShowRewardedAd("rw");
  Frames(40);
  EXPECT_FALSE(net.showing());
  EXPECT_EQ(rec.lines, (Lines{"displayed rw", "reward rw", "hidden rw"}));
}

TEST_F(SimulatedMediationTest, ShowsThatCannotDisplayReportDisplayFailed) {
  max.ShowInterstitial("in");  // nothing loaded
  Frames(1);
  ReadyRewarded();
  max.LoadInterstitial("in");
  Frames(1);
  rec.lines.clear();
  max.ShowRewardedAd("rw");
  max.ShowInterstitial("in");  // another ad is up
  Frames(1);
  EXPECT_TRUE(max.IsInterstitialReady("in")) << "a refused show keeps the ad";
  net.Close();
  ASSERT_TRUE(net.Command("fail-show interstitial 1"));
  max.ShowInterstitial("in");
  Frames(1);
  EXPECT_FALSE(net.showing());
  EXPECT_EQ(rec.lines,
            (Lines{"displayed rw", "displayFailed -23", "hidden rw", "displayFailed -4205"}));
  EXPECT_EQ(net.Stats("in").shows, 3);
}

TEST_F(SimulatedMediationTest, ReadyOffWithdrawsAndHoldsLoadsReadyOnFillsThem) {
  ReadyRewarded();
  ASSERT_TRUE(net.Command("rewarded-ready off"));
  EXPECT_FALSE(max.IsRewardedAdReady("rw"));
  max.LoadRewardedAd("rw");
  Frames(120);
  EXPECT_TRUE(rec.lines.empty()) << "a held load stays unanswered";
  ASSERT_TRUE(net.Command("rewarded-ready on"));
  EXPECT_TRUE(max.IsRewardedAdReady("rw"));
  Frames(1);
  EXPECT_EQ(rec.lines, (Lines{"loaded rw"}));
}

TEST_F(SimulatedMediationTest, BannersAreDrawnOnceCreatedLoadedAndShown) {
  max.CreateBanner("bn", platform::BannerPosition::TopCenter);
  max.ShowBanner("bn");
  EXPECT_TRUE(net.banners().empty()) << "not loaded yet";
  Frames(1);
  ASSERT_EQ(net.banners().size(), 1u);
  EXPECT_EQ(net.banners()[0].position, platform::BannerPosition::TopCenter);
  EXPECT_EQ(net.banners()[0].size, (platform::AdSize{320, 50}));
  net.SetTablet(true);
  max.HideBanner("bn");
  EXPECT_TRUE(net.banners().empty());
  max.ShowBanner("bn");
  EXPECT_EQ(net.banners()[0].size, (platform::AdSize{728, 90}));
  max.DestroyBanner("bn");
  EXPECT_TRUE(net.banners().empty());
  platform::AdUnitStats s = net.Stats("bn");
  EXPECT_EQ(s.creates, 1);
  EXPECT_EQ(s.shows, 2);
  EXPECT_EQ(s.hides, 1);
  EXPECT_EQ(s.destroys, 1);
  EXPECT_EQ(rec.lines, (Lines{"loaded bn"}));
}

TEST_F(SimulatedMediationTest, InitialisationIsReportedOnTheNextAdvance) {
  struct Init : platform::Object {
    int calls = 0;
    bool tablet = false;
    void Done(const platform::MediationConfiguration& c) {
      ++calls;
      tablet = c.isTablet;
    }
  } init;
  net.SetTablet(true);
  max.InitializedEvent().Add(&init, &Init::Done);
  max.SetSdkKey("key");
  max.Initialize();
  max.Initialize();
  EXPECT_FALSE(max.IsInitialized());
  Frames(2);
  EXPECT_TRUE(max.IsInitialized());
  EXPECT_EQ(init.calls, 1);
  EXPECT_TRUE(init.tablet);
  EXPECT_EQ(net.simulatedMediation().sdkKey(), "key");
}

TEST_F(SimulatedMediationTest, ConsentAndLocalExtrasAreRemembered) {
  EXPECT_FALSE(net.simulatedMediation().reportedConsent().has_value());
  max.SetHasUserConsent(true);
  max.SetHasUserConsent(false);
  EXPECT_EQ(net.simulatedMediation().reportedConsent(), std::optional<bool>(false));
  max.SetLocalExtraParameter("in", "amazon_ad_error", platform::BidError{"slot", 3, "No bid"});
  auto extra = net.simulatedMediation().LocalExtra("in", "amazon_ad_error");
  ASSERT_TRUE(extra.has_value());
  EXPECT_EQ(std::get<platform::BidError>(*extra).slotId, "slot");
  EXPECT_FALSE(net.simulatedMediation().LocalExtra("in", "amazon_ad_response").has_value());
}

TEST_F(SimulatedMediationTest, TheControlSurfaceRefusesWhatItCannotRead) {
  for (const char* ok : {"interstitial-ready on", "app-open-ready off", "fail-load rewarded 2",
                         "fail-show banner 1", "fail-bid video 3", "load-delay interstitial 0.25",
                         "show-seconds rewarded 4", "script rewarded fail, fill", "autoclose on",
                         "tablet off", "fail-consent 1", "consent-form required"}) {
    EXPECT_TRUE(net.Command(ok)) << ok;
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  for (const char* bad : {"", "rewarded-ready maybe", "poster-ready on", "fail-load rewarded",
                          "fail-load rewarded -1", "fail-bid banner x", "load-delay rewarded -2",
                          "script rewarded fail, sometimes", "dance", "close now"}) {
    EXPECT_FALSE(net.Command(bad)) << bad;
  }
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 10);
  EXPECT_FALSE(net.Command("complete")) << "nothing on screen";
  EXPECT_TRUE(log.Contains("no ad on screen"));
}

}  // namespace
}  // namespace stunt::test
