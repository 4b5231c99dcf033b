// Level scenes reach the ads through LevelAds: silent in a fresh process, and once the ad
// layer has started, interstitials pass the facade's gates and the app-open flag is set.
#include "ads/FacadeLevelAds.h"

#include <gtest/gtest.h>

#include "AdsTest.h"
#include "ads/VEX_AdsManager.h"
#include "ads/maxAppOpen.h"

namespace stunt::test {
namespace {

class FacadeLevelAdsTest : public AdsTest {};

TEST_F(FacadeLevelAdsTest, TheAdLayerServesTheLevelOnceItHasStarted) {
  LevelAds::Current().ShowInterstitial();  // no ad layer yet: nothing is asked for
  EXPECT_EQ(Stats("interstitial").shows, 0);
  MakeAdsWithoutAppOpen();
  ASSERT_NE(dynamic_cast<FacadeLevelAds*>(&LevelAds::Current()), nullptr);

  LevelAds::Current().SetShowingAd();
  EXPECT_TRUE(appOpen->isshowingad);
  LevelAds::Current().ShowInterstitial();
  Frames(1);
  EXPECT_EQ(Stats("interstitial").shows, 1);
  EXPECT_EQ(VEX_AdsManager::_AdsCount, 1);
}

}  // namespace
}  // namespace stunt::test
