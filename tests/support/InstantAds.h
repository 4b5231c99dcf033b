// InstantAds: the ad object of the opening scene (it lives on across scenes) over the simulated
// network with every load instant, so a rewarded video is ready from the next frame on. With
// the app-open manager, no app-open ad is ever ready, so none covers the screen under test.
#pragma once

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "ads/maxAppOpen.h"
#include "platform/core/World.h"

namespace stunt::test {

struct InstantAds {
  MaxAdsManager* max = nullptr;
  MaxCallerManager* caller = nullptr;
  maxAppOpen* appOpen = nullptr;  // null without the app-open manager
};

/// Builds the ad object in `world` (Amazon bidding off); the caller runs the frames in which
/// the SDK initialises and the first loads go out.
InstantAds MakeInstantAds(platform::World& world, bool withAppOpen = true);

}  // namespace stunt::test
