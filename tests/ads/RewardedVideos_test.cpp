// The rewarded-video contract: every subscribed screen is called and only the one whose marker
// is set acts; the mode-unlock form raises only the multiplayer event; nothing pays when the
// video is closed early or none is ready; the reward arrives while the game is still halted.
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "ads/VEX_AdsManager.h"

namespace stunt::test {
namespace {

using platform::AdFormat;

// Plays rewarded videos from the request to the payout. A test adds listening screens, starts a
// video through caller or VEX_AdsManager, lets a frame bring it up, ends it in the simulator with
// Complete or Close, and steps again before reading the screens. On a screen, calls counts the
// events received and paid counts those it acted on.
class RewardedVideosTest : public AdsTest {
 protected:
  void SetUp() override {
    MakeAdsWithoutAppOpen();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a loaded
    // video.
    ASSERT_TRUE(max->IsRewardedAdAvailable());
  }
};

TEST_F(RewardedVideosTest, EverySubscriberIsCalledAndOnlyTheOneWaitingActs) {
  auto* booster = Screen<RewardScreen>("BoosterPanel");
  auto* store = Screen<RewardScreen>("CoinStore");
  auto* closed = Screen<RewardScreen>("ClosedPanel");
  closed->gameObject().SetActive(false);  // unsubscribes
  // Only the store has a marker: both open screens get the event, but booster's paid stays 0.
  store->pending = "CoinPackNbr 2";
  caller->showRewardedVideoAd();
  Frames(1);
  ASSERT_TRUE(Sim().showing());
  ASSERT_TRUE(Sim().Command("complete"));
  Frames(1);
  EXPECT_EQ(booster->calls, 1);
  EXPECT_EQ(store->calls, 1);
  EXPECT_EQ(booster->paid, 0);
  EXPECT_EQ(store->paid, 1);
  EXPECT_EQ(closed->calls, 0);
}

TEST_F(RewardedVideosTest, TheModeUnlockFormRaisesOnlyTheMultiplayerEvent) {
  auto* screen = Screen<RewardScreen>("Screen");
  auto* unlock = Screen<ModeUnlockScreen>("MultiplayerUnlock");
  caller->showRewardedVideoAd(true);
  EXPECT_TRUE(caller->isrewardedForMode);
  Frames(1);
  Sim().Complete();
  Frames(2);
  EXPECT_EQ(unlock->calls, 1);
  EXPECT_EQ(screen->calls, 0);

  ASSERT_TRUE(max->IsRewardedAdAvailable()) << "reloaded after it was hidden";
  // The plain form has to put isrewardedForMode back to false. This reward then goes to screen,
  // and unlock stays at the 1 from the first video.
  caller->showRewardedVideoAd();
  EXPECT_FALSE(caller->isrewardedForMode);
  Frames(1);
  Sim().Complete();
  Frames(1);
  EXPECT_EQ(unlock->calls, 1);
  EXPECT_EQ(screen->calls, 1);
}

TEST_F(RewardedVideosTest, ClosedEarlyOrNotReadyPaysNothing) {
  auto* screen = Screen<RewardScreen>("Screen");
  // The screen is waiting for a reward, so the zero in calls means that no event was raised, not
  // that one was ignored.
  screen->pending = "BRI";
  VEX_AdsManager::ShowRewardedVideo();
  Frames(1);
  Sim().Close();
  Frames(2);
  EXPECT_EQ(screen->calls, 0);

  Sim().SetReady(AdFormat::Rewarded, false);
  log.Clear();
  VEX_AdsManager::ShowRewardedVideo();
  Frames(1);
  EXPECT_FALSE(Sim().showing());
  EXPECT_TRUE(log.Contains("Rewarded Video Not Available"));
  EXPECT_EQ(screen->calls, 0);
}

TEST_F(RewardedVideosTest, TheGameIsHaltedWhileTheVideoIsUpAndTheRewardComesFirst) {
  auto* screen = Screen<RewardScreen>("Screen");
  caller->showRewardedVideoAd();
  Frames(1);
  EXPECT_EQ(world->time().timeScale(), platform::Time::kSmallestScale);
  EXPECT_GT(world->time().timeScale(), 0.0f) << "halted, not stopped";
  Sim().Complete();
  Frames(1);
  // Both values are read after the same frame: the scale the screen noted at the reward is still
  // the halted one, while the current scale is 1 again. That fixes the order as reward first, then
  // resume.
  EXPECT_EQ(screen->timeScaleAtReward, platform::Time::kSmallestScale);
  EXPECT_EQ(world->time().timeScale(), 1.0f);
}

TEST_F(RewardedVideosTest, OurOwnVideoSuppressesTheNextAppOpenAd) {
  // Starting from false, the flag must be set by the show call itself, before a frame has run.
  appOpen->isshowingad = false;
  caller->showRewardedVideoAd();
  EXPECT_TRUE(appOpen->isshowingad);
}

}  // namespace
}  // namespace stunt::test
