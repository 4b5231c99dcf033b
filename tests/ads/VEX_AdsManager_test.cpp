// The facade: the caller-instance and ad-free-run gates, the interstitial request count and its
// event lines, the memory gate, and offline play.
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "ads/VEX_AdsManager.h"
#include "game/GameManager.h"

namespace stunt::test {
namespace {

using platform::AdFormat;

// Calls the static VEX_AdsManager requests under different device states and checks how far they
// get, by the log and the simulator's counts of shows, hides and destroys. The first test makes no
// ads objects, so there is no caller instance; the others make them first and then send requests.
// _AdsCount is static and grows over a test, while Restart gives the memory cases a fresh start
// each.
class VEX_AdsManagerTest : public AdsTest {};

TEST_F(VEX_AdsManagerTest, WithoutACallerInstanceEveryRequestWarnsAndStops) {
  struct Case {
    void (*request)();
    const char* warning;
  };
  // The texts are compared whole, so the leading space in the interstitial's warning counts.
  const Case cases[] = {
      {&VEX_AdsManager::ShowBanner, "Ads Instance Not Found !"},
      {&VEX_AdsManager::HideBanner, "Ads Instance Not Found !"},
      {&VEX_AdsManager::ShowInterstitial, " Ads Instance Not Found !"},
      {&VEX_AdsManager::ShowRewardedVideo, "Ads Instance Not Found !"},
  };
  for (const Case& c : cases) {
    log.Clear();
    c.request();
    auto lines = log.Lines();
    // The log was cleared before the request, so a single line means that the request logged its
    // warning and nothing more.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, platform::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, c.warning);
  }
  EXPECT_EQ(VEX_AdsManager::_AdsCount, 0);
}

TEST_F(VEX_AdsManagerTest, InterstitialRequestsAreCountedAndMarkedAt3_5_7And10) {
  services->device.SetSystemMemoryMB(512);  // counted even though none is shown
  MakeAdsWithoutAppOpen();
  // For 3 this gives "interstitial_ads_no_3_show=====interstitial_ads_no_3_show======show", with
  // five equals signs in the first gap and six in the second.
  auto mark = [](int n) {
    std::string s = "interstitial_ads_no_" + std::to_string(n) + "_show";
    return s + "=====" + s + "======show";
  };
  std::vector<int> markedAt;
  for (int request = 1; request <= 12; ++request) {
    log.Clear();
    VEX_AdsManager::ShowInterstitial();
    EXPECT_TRUE(log.Contains("Show Ad Called ----------> Interstitial"));
    // All four marks are looked for after each request, so a mark that came early, late or twice
    // would add an entry and break the comparison with 3, 5, 7, 10.
    for (int n : {3, 5, 7, 10}) {
      if (log.Contains(mark(n))) markedAt.push_back(request);
    }
    // From request 11 on the count stands still at 10, and the mark for 10 must not be logged
    // again.
    if (request <= 10) {
      EXPECT_EQ(VEX_AdsManager::_AdsCount, request);
    }
  }
  EXPECT_EQ(markedAt, (std::vector<int>{3, 5, 7, 10}));
  EXPECT_EQ(VEX_AdsManager::_AdsCount, 10) << "the 11th and later requests count nothing";
  EXPECT_EQ(Stats("interstitial").shows, 0);
}

TEST_F(VEX_AdsManagerTest, TheMemoryGateKeepsInterstitialsFrom1GBDevices) {
  struct Case {
    int megabytes;
    bool shown;
  };
  // The limit itself is refused: 1024 shows nothing and 1025 is the first size that does.
  for (const Case& c : {Case{512, false}, Case{1024, false}, Case{1025, true}}) {
    Restart();
    services->device.SetSystemMemoryMB(c.megabytes);
    MakeAdsWithoutAppOpen();
    VEX_AdsManager::ShowInterstitial();
    Frames(1);
    EXPECT_EQ(Sim().showing(), c.shown) << c.megabytes;
    // This line is logged only past the memory gate, while "show insterstial" appears in all three
    // cases and so marks the request, not a shown ad.
    EXPECT_EQ(log.Contains("greter 1024"), c.shown) << c.megabytes;
    EXPECT_TRUE(log.Contains("show insterstial"));
    // With 512 and 1024 there is no ad to close, so the result is not checked.
    Sim().Close();
    Frames(1);
    if (c.megabytes != 1024) continue;
    // Banners and rewarded videos do not look at the memory.
    auto* screen = Screen<RewardScreen>("Screen");
    screen->pending = "coins";
    VEX_AdsManager::ShowBanner();
    EXPECT_EQ(Stats("banner").shows, 1);
    VEX_AdsManager::ShowRewardedVideo();
    ASSERT_TRUE(Sim().Complete());
    Frames(1);
    EXPECT_EQ(screen->paid, 1);
  }
}

TEST_F(VEX_AdsManagerTest, OfflineEveryShowAndHideIsDroppedAndNothingPays) {
  MakeAdsWithoutAppOpen();
  auto* screen = Screen<RewardScreen>("Screen");
  auto* unlock = Screen<ModeUnlockScreen>("Unlock");
  screen->pending = "coins";
  // The connection goes after the ads were made, so a missing caller instance cannot be what stops
  // the requests.
  services->device.SetReachability(platform::InternetReachability::NotReachable);
  // Compared with a snapshot instead of 0, so that whatever the set-up did with the banner does
  // not matter.
  const platform::AdUnitStats banner = Stats("banner");
  log.Clear();
  VEX_AdsManager::ShowBanner();
  VEX_AdsManager::HideBanner();
  VEX_AdsManager::ShowInterstitial();
  VEX_AdsManager::ShowRewardedVideo();
  // These two calls go to caller directly, so being offline must stop them without the help of
  // VEX_AdsManager.
  caller->destroyBannerAd();
  caller->showRewardedVideoAd(true);
  Frames(2);
  EXPECT_FALSE(Sim().showing());
  EXPECT_EQ(Stats("banner").shows, banner.shows);
  EXPECT_EQ(Stats("banner").hides, banner.hides);
  EXPECT_EQ(Stats("banner").destroys, banner.destroys);
  EXPECT_EQ(Stats("interstitial").shows, 0);
  EXPECT_EQ(Stats("rewarded").shows, 0);
  EXPECT_FALSE(Sim().Complete());
  EXPECT_EQ(screen->calls, 0);
  EXPECT_EQ(unlock->calls, 0);
  EXPECT_FALSE(log.Contains("show insterstial"));
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0) << "dropped silently";
}

}  // namespace
}  // namespace stunt::test
