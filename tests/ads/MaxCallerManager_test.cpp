// The caller manager: one instance that survives scene changes, the device memory read on its
// first frame, and the car hand-over slot kept across scenes.
#include <gtest/gtest.h>

#include "AdsTest.h"

namespace stunt::test {
namespace {

// Checks the caller manager's static instance as objects are duplicated, scenes change and the MAX
// manager goes away. The first instance keeps the slot, and a duplicate's whole object is gone one
// frame later, so its pointers are compared before that frame is stepped.
class MaxCallerManagerTest : public AdsTest {};

TEST_F(MaxCallerManagerTest, TheFirstInstanceStaysAndLaterOnesDestroyTheirObject) {
  MakeAdsWithoutAppOpen();
  platform::GameObject* second = world->CreateObject("AdsAgain");
  auto* otherCaller = second->AddComponent<MaxCallerManager>();
  auto* otherApp = second->AddComponent<maxAppOpen>();
  EXPECT_EQ(MaxCallerManager::instance.Get(), caller);
  EXPECT_NE(otherCaller, caller);
  EXPECT_EQ(maxAppOpen::Instance.Get(), appOpen);
  EXPECT_NE(otherApp, appOpen);
  Frames(1);
  EXPECT_EQ(world->Find("AdsAgain"), nullptr);
  EXPECT_EQ(MaxCallerManager::instance.Get(), caller);
}

TEST_F(MaxCallerManagerTest, ItSurvivesSceneChangesWithItsHandOverSlot) {
  // Set before the ad object is made, because the memory is read on its first frame; 3072 also
  // differs from the fixture's 4096.
  services->device.SetSystemMemoryMB(3072);
  MakeAdsWithoutAppOpen();
  EXPECT_EQ(caller->memory, 3072);
  caller->selectedcar = true;
  caller->selectedcarnumber = 4;
  ASSERT_TRUE(world->LoadScene("First"));
  Frames(1);
  ASSERT_TRUE(world->LoadScene("Second"));
  Frames(1);
  ASSERT_TRUE(MaxCallerManager::instance);
  EXPECT_EQ(MaxCallerManager::instance.Get(), caller);
  EXPECT_TRUE(caller->selectedcar);
  EXPECT_EQ(caller->selectedcarnumber, 4);
  EXPECT_TRUE(MaxAdsManager::Instance);
  EXPECT_TRUE(maxAppOpen::Instance);
}

TEST_F(MaxCallerManagerTest, WithoutTheMaxManagerRequestsWarnAndStop) {
  MakeAdsWithoutAppOpen();
  // Removes only this component, so the caller manager stays on the object and can still take
  // requests.
  world->Destroy(max);
  Frames(1);
  log.Clear();
  caller->showBannerAd();
  caller->showInterstitialAd();
  caller->showRewardedVideoAd();
  EXPECT_EQ(log.Count("MaxAdsManager Instance Not Found !"), 3);
}

}  // namespace
}  // namespace stunt::test
