// The simulated mobile-ads SDK: callbacks on a worker thread that only set flags, delivered
// before Advance returns when the driver waits; no callback after a Destroy; banner views,
// full-screen ads and native ads.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/core/Log.h"
#include "platform/sdk/MobileAdsSdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedMobileAds.h"
#include "support/Frames.h"

namespace stunt::test {
namespace {

using platform::AdFormat;
using platform::AdHandle;

/// What a component's callbacks may touch: flags, set from any thread.
struct Flags {
  std::atomic<bool> initialized{false};
  std::atomic<bool> loaded{false};
  std::atomic<bool> failed{false};
  std::atomic<bool> opened{false};
  std::atomic<bool> rewarded{false};
  std::atomic<bool> closed{false};
  std::atomic<int> order{0};
  std::atomic<int> rewardAt{0};
  std::atomic<int> closedAt{0};
  std::atomic<uint32_t> ad{0};
  std::thread::id thread;
};

class SimulatedMobileAdsTest : public ::testing::Test {
 protected:
  SimulatedMobileAdsTest() {
    platform::Log::SetConsole(false);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::AppOpen, AdFormat::Native}) {
      net.SetLoadDelay(f, 0);
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) net.Advance(kFrame, kFrame);
  }
  AdHandle LoadRewarded(const std::shared_ptr<Flags>& flags) {
    ads.LoadFullScreenAd(AdFormat::Rewarded, "rw", {}, platform::ScreenOrientation::Unknown,
                         [flags](AdHandle ad, const platform::AdError* error) {
                           flags->ad = ad;
                           if (error) flags->failed = true;
                           flags->loaded = ad != 0;
                         });
    Frames(1);
    return flags->ad;
  }
  platform::FullScreenAdCallbacks Callbacks(const std::shared_ptr<Flags>& f) {
    platform::FullScreenAdCallbacks cb;
    cb.opened = [f] { f->opened = true; };
    cb.rewardEarned = [f](const platform::AdReward&) {
      f->rewarded = true;
      f->rewardAt = ++f->order;
    };
    cb.closed = [f] {
      f->closed = true;
      f->closedAt = ++f->order;
    };
    return cb;
  }

  platform::LogCapture log;
  platform::SimulatedAdNetwork net;
  platform::MobileAdsSdk& ads = net.mobileAds();
};

TEST_F(SimulatedMobileAdsTest, CallbacksRunOnAWorkerAndAreDoneWhenAdvanceReturns) {
  auto flags = std::make_shared<Flags>();
  ads.Initialize([flags] {
    flags->thread = std::this_thread::get_id();
    flags->initialized = true;
  });
  EXPECT_FALSE(flags->initialized);
  Frames(1);
  EXPECT_TRUE(flags->initialized) << "the driver waits for this frame's callbacks";
  EXPECT_NE(flags->thread, std::this_thread::get_id());
  EXPECT_EQ(net.lastCallbackThread(), flags->thread);
  EXPECT_TRUE(net.simulatedMobileAds().initialized());
}

TEST_F(SimulatedMobileAdsTest, OnTheMainThreadByChoice) {
  net.SetCallbackThread(platform::CallbackThread::Main);
  auto flags = std::make_shared<Flags>();
  ads.Initialize([flags] { flags->thread = std::this_thread::get_id(); });
  Frames(1);
  EXPECT_EQ(flags->thread, std::this_thread::get_id());
}

TEST_F(SimulatedMobileAdsTest, ManyCallbacksFromTheWorkerWhileTheMainThreadPolls) {
  // Without waiting, the main thread keeps asking the SDK while the worker calls back.
  net.SetWaitForCallbacks(false);
  auto loads = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < 200; ++i) {
    ads.LoadFullScreenAd(AdFormat::Interstitial, "in", {}, platform::ScreenOrientation::Unknown,
                         [loads](AdHandle, const platform::AdError*) { ++*loads; });
  }
  int frames = 0;
  while (loads->load() < 200 && frames < 100000) {
    Frames(1);
    (void)ads.CanShowAd(1);
    ++frames;
    std::this_thread::yield();
  }
  EXPECT_EQ(loads->load(), 200);
}

TEST_F(SimulatedMobileAdsTest, ARewardedAdPaysBeforeItCloses) {
  auto flags = std::make_shared<Flags>();
  AdHandle ad = LoadRewarded(flags);
  ASSERT_NE(ad, 0u);
  ASSERT_TRUE(ads.CanShowAd(ad));
  ads.ShowFullScreenAd(ad, Callbacks(flags));
  Frames(1);
  EXPECT_TRUE(flags->opened);
  EXPECT_FALSE(ads.CanShowAd(ad));
  ASSERT_TRUE(net.Complete());
  Frames(1);
  EXPECT_TRUE(flags->rewarded);
  EXPECT_TRUE(flags->closed);
  EXPECT_LT(flags->rewardAt, flags->closedAt);
}

TEST_F(SimulatedMobileAdsTest, NoCallbackOfADestroyedAd) {
  auto flags = std::make_shared<Flags>();
  AdHandle ad = LoadRewarded(flags);
  ads.ShowFullScreenAd(ad, Callbacks(flags));
  ads.DestroyFullScreenAd(ad);  // before the opened callback went out
  Frames(1);
  net.Complete();
  Frames(1);
  EXPECT_FALSE(flags->opened);
  EXPECT_FALSE(flags->rewarded);
  EXPECT_FALSE(flags->closed);
}

TEST_F(SimulatedMobileAdsTest, AFailedLoadGivesNoAdAndAnError) {
  net.FailLoads(AdFormat::Rewarded, 1);
  auto flags = std::make_shared<Flags>();
  EXPECT_EQ(LoadRewarded(flags), 0u);
  EXPECT_TRUE(flags->failed);
}

TEST_F(SimulatedMobileAdsTest, BannerViewsLoadWithTheirRequestAndShowUnlessHidden) {
  std::atomic<int> loaded{0};
  platform::BannerViewCallbacks cb;
  cb.loaded = [&loaded] { ++loaded; };
  AdHandle view = ads.CreateBannerView("big", {300, 250}, platform::BannerPosition::BottomLeft, cb);
  platform::AdRequest request;
  request.extras.push_back({"npa", "0"});
  ads.LoadBannerView(view, request);
  EXPECT_TRUE(net.banners().empty());
  Frames(1);
  EXPECT_EQ(loaded.load(), 1);
  ASSERT_EQ(net.banners().size(), 1u);
  EXPECT_EQ(net.banners()[0].network, "admob");
  EXPECT_EQ(net.banners()[0].size, (platform::AdSize{300, 250}));
  EXPECT_EQ(net.simulatedMobileAds().LastRequest("big").Extra("npa"), "0");
  ads.HideBannerView(view);
  EXPECT_TRUE(net.banners().empty());
  ads.LoadBannerView(view, request);
  ads.DestroyBannerView(view);  // while loading: the answer never comes
  Frames(1);
  EXPECT_EQ(loaded.load(), 1);
  EXPECT_EQ(net.simulatedMobileAds().liveAds(), 0);
}

TEST_F(SimulatedMobileAdsTest, NativeAdsCarryContentAndAcceptViews) {
  std::atomic<uint32_t> loaded{0};
  ads.LoadNativeAd(
      "native", {}, [&loaded](AdHandle ad) { loaded = ad; }, [](const platform::AdError&) {});
  Frames(1);
  ASSERT_NE(loaded.load(), 0u);
  platform::NativeAdContent c = ads.NativeAd(loaded);
  EXPECT_FALSE(c.headline.empty());
  EXPECT_EQ(c.iconSize, (platform::AdSize{128, 128}));
  EXPECT_FALSE(ads.RegisterNativeAssetView(loaded, platform::NativeAsset::Icon, nullptr));
  EXPECT_FALSE(ads.RegisterNativeAssetView(999, platform::NativeAsset::Icon, nullptr));
}

TEST_F(SimulatedMobileAdsTest, AnAdAgesInGameTime) {
  auto flags = std::make_shared<Flags>();
  AdHandle ad = LoadRewarded(flags);
  for (int i = 0; i < 120; ++i) net.Advance(0.5f, 0);
  EXPECT_NEAR(net.simulatedMobileAds().AgeOf(ad), 60.0, 1e-6);
}

}  // namespace
}  // namespace stunt::test
