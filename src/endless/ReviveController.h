// ReviveController: the revive offer of the level scenes. When the player's car has spent its
// lives it shows `RevivePannel`: watching a rewarded video puts the car back at its restart
// pose without spending a life (at most two revives a run, counted by the car), refusing ends
// the run as lost. The video pays through the shared completion event; the preference "Video"
// marks it as the revive's.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class MaxAdsManager;

class ReviveController : public platform::Component {
  STUNT_COMPONENT(ReviveController, platform::Component)

 public:
  /// "Video" holds this while the rewarded video belongs to the revive offer.
  static constexpr int kReviveVideo = 2;

  /// The revive controller created last; null once its scene is gone.
  static platform::Ref<ReviveController> instance;

  static void Describe(platform::TypeBuilder<ReviveController>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers `instance`.
  void OnCreate() override;
  /// Subscribes VideoCompleted to the rewarded-video completion while enabled.
  void OnEnable() override;
  void OnDisable() override;

  /// The video button: marks the video as the revive's and asks for one.
  void ShowReviveVide();
  /// Any completed rewarded video: revives the car if the revive asked for it.
  void VideoCompleted();
  /// The refusal: the run ends as lost.
  void ReviveNothanks();

  platform::Ref<platform::GameObject> RevivePannel;
  platform::Ref<platform::GameObject> nos;

 private:
  platform::Ref<MaxAdsManager> subscribedTo_;
};
