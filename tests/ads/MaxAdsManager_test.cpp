// The MAX manager: the shared retry back-off, Amazon pre-bids and their local extras, the
// banner settings and switches, and the time scale while full-screen ads are up.
#include <gtest/gtest.h>

#include <variant>

#include "AdsTest.h"
#include "platform/sdk/MediationSdk.h"

namespace stunt::test {
namespace {

using platform::AdFormat;

// Drives the MAX manager frame by frame over simulated mediation and bidding, and checks the
// loads, shows and time scale that result. Interstitial and rewarded loads share one retry
// counter, so many tests hold one format back or make it fail to see its effect on the other.
// Settings and failures have to be in place before MakeAds, whose first frame sends the first
// loads; their answers come a frame later.
class MaxAdsManagerTest : public AdsTest {
 protected:
  /// Steps until the unit's next load fails, then until the load that retries it; returns the
  /// game seconds in between (negative when nothing happened within `limit` seconds).
  double RetryWait(const std::string& unit, double limit = 200) {
    // Only failures after this point count, so a caller can measure one retry after another with
    // repeated calls.
    const int failures = Sim().Stats(unit).failures;
    int loadsAtFailure = -1;
    double failedAt = -1;
    // A frame is 1/60 s, so the default limit of 200 s allows 12000 steps.
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      Frames(1);
      const platform::AdUnitStats now = Sim().Stats(unit);
      const double t = world->time().gameTime();
      // The load count is taken in the frame of the failure, so only a later load ends the wait. A
      // failure seen at 1 s and a new load at 3 s give 2.
      if (loadsAtFailure < 0 && now.failures > failures) {
        failedAt = t;
        loadsAtFailure = now.loads;
      }
      if (loadsAtFailure >= 0 && now.loads > loadsAtFailure) return t - failedAt;
    }
    return -1;
  }
  platform::SimulatedMediation& Max() { return Sim().simulatedMediation(); }
};

TEST_F(MaxAdsManagerTest, FailedLoadsRetryAfterDoublingDelaysThatStopAt64Seconds) {
  Sim().SetReady(AdFormat::AppOpen, false);
  Sim().FailLoads(AdFormat::Interstitial, 7);
  // A successful rewarded load would set the shared counter back to 0 and break the doubling.
  MakeAds([](MaxAdsManager& m) { m.UsedRewarded = false; });
  const std::string in = Unit("interstitial");
  // The delay is 2 to the power of the failure count, with the exponent held at 6: the sixth and
  // the seventh failure both wait 64 s. The tolerance is one frame, as times are only read once
  // per frame.
  for (double expected : {2, 4, 8, 16, 32, 64, 64}) {
    EXPECT_NEAR(RetryWait(in), expected, 1.0 / 60 + 1e-6) << "retry " << max->retryAttempt;
  }
  EXPECT_EQ(max->retryAttempt, 7);
  // The last wait ended as the eighth load went out, so the counter still stood at 7; this frame
  // brings the successful answer that clears it.
  Frames(1);
  EXPECT_TRUE(Max().IsInterstitialReady(in));
  EXPECT_EQ(max->retryAttempt, 0);
}

TEST_F(MaxAdsManagerTest, ARewardedLoadResetsTheInterstitialBackOff) {
  Sim().SetReady(AdFormat::AppOpen, false);
  Sim().SetReady(AdFormat::Rewarded, false);  // the rewarded load waits unanswered
  Sim().FailLoads(AdFormat::Interstitial, 3);
  MakeAds();
  const std::string in = Unit("interstitial");
  EXPECT_NEAR(RetryWait(in), 2, 0.02);
  EXPECT_NEAR(RetryWait(in), 4, 0.02);
  Frames(2);  // the third failure: the next retry would wait 8 s
  ASSERT_EQ(max->retryAttempt, 3);
  Sim().SetReady(AdFormat::Rewarded, true);
  Frames(1);
  EXPECT_EQ(max->retryAttempt, 0);
  // The retry scheduled after the third failure is still to come. Making it fail raises the
  // counter from 0 to 1, so the wait after it is 2 s; RetryWait does not count the time before
  // that failure.
  Sim().FailLoads(AdFormat::Interstitial, 1);
  EXPECT_NEAR(RetryWait(in), 2, 0.02) << "back to the first step";
}

TEST_F(MaxAdsManagerTest, RewardedFailuresLengthenTheInterstitialBackOff) {
  Sim().SetReady(AdFormat::AppOpen, false);
  Sim().FailLoads(AdFormat::Interstitial, 2);
  Sim().FailLoads(AdFormat::Rewarded, 1);
  MakeAds();
  const std::string in = Unit("interstitial");
  // The first interstitial failure makes the counter 1, the rewarded failure makes it 2, and the
  // second interstitial failure makes it 3.
  EXPECT_NEAR(RetryWait(in), 2, 0.02);
  // The rewarded failure in between counted too: 2^3 s instead of 2^2 s.
  EXPECT_NEAR(RetryWait(in), 8, 0.02);
}

// Until the player has answered the consent question nothing goes to the networks: no SDK
// start, no bid, no ad over the dialog. A player who said Yes on an earlier start is not asked
// again, so the networks start at once for them.
TEST_F(MaxAdsManagerTest, NothingReachesTheNetworksBeforeTheConsentAnswer) {
  for (const bool answeredBefore : {false, true}) {
    SCOPED_TRACE(answeredBefore ? "answered on an earlier start" : "first start");
    Restart();
    platform::ProcessStatics::ResetAll();  // a new process: the gate is shut
    services->preferences.SetInt("IsFirsttime", answeredBefore ? 1 : 0);
    // MakeAds turns Amazon off before it calls this function, so it has to be turned on here for
    // the bidder's call count to mean anything.
    MakeAds([](MaxAdsManager& m) { m.UseAmazon = true; });
    Frames(60);
    EXPECT_EQ(Max().IsInitialized(), answeredBefore);
    EXPECT_EQ(Sim().simulatedBidder().callCount() > 0, answeredBefore);
    EXPECT_EQ(Sim().showing(), answeredBefore);  // the start-up app-open ad
    if (answeredBefore) continue;
    ConsentGate::Open();
    Frames(60);
    EXPECT_TRUE(Max().IsInitialized());
    EXPECT_TRUE(Sim().showing());
    EXPECT_EQ(Sim().screenAd().format, AdFormat::AppOpen);
    Sim().Close();
  }
}

TEST_F(MaxAdsManagerTest, WithoutAmazonNoBidderCallAndLoadsGoStraightToMax) {
  Sim().SetReady(AdFormat::AppOpen, false);
  MakeAds([](MaxAdsManager& m) { m.UseAmazon = false; });
  Frames(1);
  max->ShowBanner();
  max->ShowInterstitial();
  max->ShowRewarded();
  // Checked after the show calls as well as the start-up loads, so neither path may ask for a bid.
  EXPECT_EQ(Sim().simulatedBidder().callCount(), 0);
  EXPECT_EQ(Stats("interstitial").loads, 1);
  EXPECT_EQ(Stats("rewarded").loads, 1);
  EXPECT_EQ(Stats("banner").creates, 1);
  EXPECT_FALSE(Max().LocalExtra(Unit("interstitial"), "amazon_ad_response").has_value());
}

TEST_F(MaxAdsManagerTest, WithAmazonEveryLoadCarriesTheBidOrItsError) {
  struct Case {
    bool tablet;
    bool bidsFail;
    platform::AdSize banner;
  };
  for (const Case& c : {Case{false, false, {320, 50}}, Case{true, false, {728, 90}},
                        Case{false, true, {320, 50}}}) {
    Restart();
    Sim().SetReady(AdFormat::AppOpen, false);
    // The banner's bid size is chosen during start-up: 728x90 on a tablet, 320x50 otherwise.
    Sim().SetTablet(c.tablet);
    if (c.bidsFail) {
      Sim().Command("fail-bid banner 1");
      // Two video failures are needed, one for the interstitial bid and one for the rewarded bid.
      Sim().Command("fail-bid video 2");
    }
    MakeAds([](MaxAdsManager& m) { m.UseAmazon = true; });
    Frames(2);
    platform::SimulatedBidder& amazon = Sim().simulatedBidder();
    const platform::BuildSettings& settings = services->buildSettings;
    EXPECT_EQ(amazon.appKey(), settings.AmazonAppId());
    EXPECT_EQ(amazon.mediationNetwork(), platform::MediationNetwork::Max);
    auto requests = amazon.requests();
    ASSERT_EQ(requests.size(), 3u);
    // Interstitials, then banners, then rewarded videos are initialised.
    EXPECT_EQ(requests[0].slotId, settings.AmazonSlotId("interstitial"));
    EXPECT_EQ(requests[0].size, (platform::AdSize{320, 480}));
    EXPECT_EQ(requests[1].slotId, settings.AmazonSlotId("banner"));
    EXPECT_EQ(requests[1].size, c.banner);
    EXPECT_EQ(requests[2].slotId, settings.AmazonSlotId("rewarded"));
    EXPECT_EQ(requests[2].size, (platform::AdSize{320, 480}));
    const char* key = c.bidsFail ? "amazon_ad_error" : "amazon_ad_response";
    for (const char* format : {"interstitial", "banner", "rewarded"}) {
      auto extra = Max().LocalExtra(Unit(format), key);
      ASSERT_TRUE(extra.has_value()) << format << " " << key;
      EXPECT_EQ(std::holds_alternative<platform::BidError>(*extra), c.bidsFail);
      EXPECT_EQ(Stats(format).loads, 1) << format << ": loaded after the bid, either way";
    }
    // Holds in the failed-bid case too: a bid error is passed along with the load and does not
    // stop the ad.
    EXPECT_TRUE(max->IsRewardedAdAvailable());
    EXPECT_TRUE(max->BannerAvailable);
  }
}

TEST_F(MaxAdsManagerTest, TheBannerIsTopCentreBlackAndNotAdaptive) {
  MakeAdsWithoutAppOpen();
  const std::string bn = Unit("banner");
  EXPECT_EQ(Max().BannerPositionOf(bn), platform::BannerPosition::TopCenter);
  EXPECT_EQ(Max().BannerExtra(bn, "adaptive_banner"), std::optional<std::string>("false"));
  EXPECT_EQ(Max().BannerBackground(bn), (platform::Color{0, 0, 0, 1}));
  EXPECT_TRUE(max->BannerAvailable);
  max->ShowBanner();
  ASSERT_EQ(Sim().banners().size(), 1u);
  max->DestroyBanner();
  EXPECT_FALSE(max->BannerAvailable);
  EXPECT_TRUE(Sim().banners().empty());
}

TEST_F(MaxAdsManagerTest, ShowingTheBannerBeforeItLoadedAsksForAnotherOne) {
  Sim().SetLoadDelay(AdFormat::Banner, 5);
  MakeAdsWithoutAppOpen();
  max->ShowBanner();
  // One banner is created at start-up and one by the early ShowBanner call, which shows nothing
  // itself.
  EXPECT_EQ(Stats("banner").creates, 2);
  EXPECT_EQ(Stats("banner").shows, 0);
  // Six seconds, which is past the 5 s load delay.
  Frames(6 * 60);
  EXPECT_TRUE(max->BannerAvailable);
  EXPECT_TRUE(Sim().banners().empty()) << "loaded, but not shown yet";
  max->ShowBanner();
  EXPECT_EQ(Sim().banners().size(), 1u);
}

TEST_F(MaxAdsManagerTest, WithoutBannersEveryBannerOperationDoesNothing) {
  MakeAdsWithoutAppOpen([](MaxAdsManager& m) { m.UsedBanner = false; });
  max->ShowBanner();
  max->HideBanner();
  max->DestroyBanner();
  caller->showBannerAd();
  Frames(2);
  const platform::AdUnitStats s = Stats("banner");
  // The counters cannot go below zero, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(s.creates + s.loads + s.shows + s.hides + s.destroys, 0);
  EXPECT_FALSE(Max().BannerExtra(Unit("banner"), "adaptive_banner").has_value());
}

TEST_F(MaxAdsManagerTest, InterstitialsHaltTheGameUntilHidden) {
  MakeAdsWithoutAppOpen();
  max->ShowInterstitial();
  EXPECT_TRUE(appOpen->isshowingad);
  Frames(1);
  EXPECT_EQ(world->time().timeScale(), platform::Time::kSmallestScale);
  const double before = world->time().gameTime();
  // One second's worth of frames at the smallest scale adds next to nothing to game time.
  Frames(60);
  EXPECT_LT(world->time().gameTime() - before, 1e-30);
  Sim().Close();
  Frames(1);
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_EQ(Stats("interstitial").loads, 2) << "a hidden interstitial loads the next";
}

TEST_F(MaxAdsManagerTest, AnInterstitialLoadFailureRestoresTheTimeScaleARewardedOneDoesNot) {
  struct Case {
    AdFormat failing;
    float scaleAfter;
  };
  for (const Case& c : {Case{AdFormat::Interstitial, 1.0f}, Case{AdFormat::Rewarded, 0.5f}}) {
    Restart();
    Sim().SetReady(AdFormat::AppOpen, false);
    Sim().FailLoads(c.failing, 1);
    MakeAds();  // the loads go out; they answer next frame
    // A scale other than 1 makes a restore visible. It is set between sending the loads and their
    // answers, so only the failure handling can change it.
    world->time().SetTimeScale(0.5f);
    Frames(1);
    EXPECT_TRUE(max->IsScheduled(c.failing == AdFormat::Interstitial ? "LoadInterstitial"
                                                                     : "LoadRewardedAd"));
    EXPECT_EQ(world->time().timeScale(), c.scaleAfter) << platform::AdFormatName(c.failing);
  }
}

TEST_F(MaxAdsManagerTest, AShowWithoutAReadyInterstitialOnlyStartsALoad) {
  Sim().SetReady(AdFormat::AppOpen, false);
  Sim().SetReady(AdFormat::Interstitial, false);
  MakeAds();
  // Cleared first, so that the later check shows that a failed show request leaves the flag alone.
  appOpen->isshowingad = false;
  max->ShowInterstitial();
  Frames(1);
  EXPECT_FALSE(Sim().showing());
  EXPECT_FALSE(appOpen->isshowingad);
  // The start-up load, still unanswered, and the one started by the show request.
  EXPECT_EQ(Stats("interstitial").loads, 2);
  EXPECT_EQ(Stats("interstitial").shows, 0);
}

TEST_F(MaxAdsManagerTest, RetriesStopWithTheManager) {
  Sim().SetReady(AdFormat::AppOpen, false);
  Sim().FailLoads(AdFormat::Interstitial, 1);
  MakeAds();
  Frames(1);
  ASSERT_TRUE(max->IsScheduled("LoadInterstitial"));
  world->Destroy(&max->gameObject());
  // Three seconds outlast the 2 s first retry delay, so a surviving retry would have raised the
  // load count to 2.
  Frames(3 * 60);
  EXPECT_EQ(Stats("interstitial").loads, 1);
}

}  // namespace
}  // namespace stunt::test
