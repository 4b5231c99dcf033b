// The offer wall: its panel starts hidden, and a video completed while it is enabled starts the
// ad-free run, in which banners and interstitials do nothing but rewarded videos still pay.
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "ads/VEX_AdsManager.h"
#include "ads/VEX_OfferWall.h"
#include "game/GameManager.h"

namespace stunt::test {
namespace {

// Follows a completed rewarded video into GameManager's SessionAd flag, and that flag into the
// requests it blocks. SetUp makes the wall with a child panel and runs one frame; a test then
// shows a video, completes it in the simulator and steps a frame before reading the flag, the
// panel and the banner counts. The flag is kept by GameManager and not by the wall, and Restart
// clears it.
class VEX_OfferWallTest : public AdsTest {
 protected:
  void SetUp() override {
    MakeAdsWithoutAppOpen();
    platform::GameObject* go = world->CreateObject("OfferWall");
    panel = world->CreateObject("Panel", &go->transform());
    wall = go->AddComponent<VEX_OfferWall>();
    wall->OfferWall = panel;
    // The wall must have its panel before this frame, as ThePanelStartsHidden checks the result
    // straight after SetUp.
    Frames(1);
  }
  platform::GameObject* panel = nullptr;
  VEX_OfferWall* wall = nullptr;
};

TEST_F(VEX_OfferWallTest, ThePanelStartsHidden) {
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(VEX_OfferWallTest, AfterTheOfferVideoBannersAndInterstitialsStayAway) {
  VEX_AdsManager::ShowBanner();
  ASSERT_EQ(Stats("banner").shows, 1);
  // Opened by hand because it starts hidden; the later check then shows that the reward closed it.
  panel->SetActive(true);
  wall->ShowRewardedVideo();
  Frames(1);
  ASSERT_TRUE(Sim().Complete());
  Frames(1);
  EXPECT_TRUE(GameManager::Instance().SessionAd);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Stats("banner").hides, 1) << "the banner goes at once";

  log.Clear();
  // An interstitial refused in the ad-free run leaves the count alone, unlike one refused for too
  // little memory, which is still counted.
  const int count = VEX_AdsManager::_AdsCount;
  VEX_AdsManager::ShowBanner();
  VEX_AdsManager::ShowInterstitial();
  Frames(1);
  EXPECT_EQ(Stats("banner").shows, 1);
  EXPECT_FALSE(Sim().showing());
  EXPECT_EQ(VEX_AdsManager::_AdsCount, count);
  EXPECT_FALSE(log.Contains("Show Ad Called"));

  auto* screen = Screen<RewardScreen>("Screen");
  screen->pending = "coins";
  VEX_AdsManager::ShowRewardedVideo();
  Frames(1);
  Sim().Complete();
  Frames(1);
  EXPECT_EQ(screen->paid, 1) << "rewarded videos still work";
}

TEST_F(VEX_OfferWallTest, AnyVideoCompletedWhileEnabledCountsAndNoneAfterDisabling) {
  // While disabled, the wall misses the reward, so the flag stays false. The second video is also
  // started through VEX_AdsManager and not by the wall, yet it sets the flag.
  wall->SetEnabled(false);
  VEX_AdsManager::ShowRewardedVideo();
  Frames(1);
  Sim().Complete();
  Frames(2);
  EXPECT_FALSE(GameManager::Instance().SessionAd);
  wall->SetEnabled(true);
  VEX_AdsManager::ShowRewardedVideo();
  Frames(1);
  Sim().Complete();
  Frames(1);
  EXPECT_TRUE(GameManager::Instance().SessionAd);
}

TEST_F(VEX_OfferWallTest, TheAdFreeRunEndsWithTheProcess) {
  // Set directly, as no video is needed to test that Restart drops it; the banner shown afterwards
  // confirms that requests pass again.
  GameManager::Instance().SessionAd = true;
  Restart();
  MakeAdsWithoutAppOpen();
  EXPECT_FALSE(GameManager::Instance().SessionAd);
  VEX_AdsManager::ShowBanner();
  EXPECT_EQ(Stats("banner").shows, 1);
}

}  // namespace
}  // namespace stunt::test
