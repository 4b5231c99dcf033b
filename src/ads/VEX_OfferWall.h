// VEX_OfferWall: the offer panel whose rewarded video buys an ad-free run: after any video
// completed while it is enabled, banners and interstitials stay away until the game restarts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MaxAdsManager;

class VEX_OfferWall : public platform::Component {
  STUNT_COMPONENT(VEX_OfferWall, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<VEX_OfferWall>& t);
  void Reflect(platform::FieldVisitor& v) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  /// Bound to the panel's button.
  void ShowRewardedVideo();
  /// Completion of any rewarded video: the ad-free run starts.
  void RewardedVideoCompleted();

  bool EnabeOfferWall = false;
  platform::Ref<platform::GameObject> OfferWall;

 private:
  platform::Routine WaitOnStart();

  platform::Ref<MaxAdsManager> subscribedTo_;
};
