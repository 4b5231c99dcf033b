// The ad layer as scenes describe it: the ad object of the start scene survives every scene
// change, the copy in a later scene destroys itself, a panel's bound banner follows the panel,
// and the offer wall of a later scene pays into the surviving manager.
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "ads/VEX_OfferWall.h"
#include "game/GameManager.h"

namespace stunt::test {
namespace {

class AdScenesTest : public AdsTest {
 protected:
  AdScenesTest() : AdsTest(AdScenesDir()) {
    Sim().SetReady(platform::AdFormat::AppOpen, false);
    EXPECT_TRUE(world->LoadScene("Start"));
    Frames(3);
  }
};

TEST_F(AdScenesTest, TheStartSceneAdObjectServesEveryLaterScene) {
  ASSERT_TRUE(MaxAdsManager::Instance);
  MaxAdsManager* first = MaxAdsManager::Instance.Get();
  EXPECT_EQ(first->gameObject().scene(), &world->persistentScene());
  EXPECT_TRUE(first->BannerAvailable);

  platform::GameObject* panel = world->FindByPath("/SettingsPanel");
  ASSERT_NE(panel, nullptr);
  panel->SetActive(true);
  EXPECT_EQ(Sim().banners().size(), 1u);
  panel->SetActive(false);
  EXPECT_TRUE(Sim().banners().empty());

  ASSERT_TRUE(world->LoadScene("Menu"));
  Frames(2);
  EXPECT_EQ(MaxAdsManager::Instance.Get(), first);
  EXPECT_EQ(world->FindAll<MaxCallerManager>().size(), 1u) << "the scene's copy is gone";
  EXPECT_EQ(Stats("interstitial").loads, 1) << "the SDK was started once";

  auto* wall = world->FindFirst<VEX_OfferWall>();
  ASSERT_NE(wall, nullptr);
  EXPECT_FALSE(world->FindByPath("/OfferWall/Panel")->activeSelf());
  wall->ShowRewardedVideo();
  Frames(1);
  ASSERT_TRUE(Sim().Complete());
  Frames(1);
  EXPECT_TRUE(GameManager::Instance().SessionAd);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace stunt::test
