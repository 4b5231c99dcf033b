// RewardedCaronvideo: the trial offer. When the last car of the saved list is still locked and
// a rewarded video is ready, the offer shows a randomly drawn locked car; after one video the
// player may drive it for the next level, although it stays locked.
#pragma once

#include <cstdint>
#include <vector>

#include "career/RewardTypes.h"
#include "persistence/Scenes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneLoad;
}
class MaxAdsManager;

class RewardedCaronvideo : public platform::Component {
  STUNT_COMPONENT(RewardedCaronvideo, platform::Component)

 public:
  /// The drawn car's index in the car list, kept across screens until the next draw.
  static inline int32_t rndm = 0;

  static void Describe(platform::TypeBuilder<RewardedCaronvideo>& t);
  void Reflect(platform::FieldVisitor& v) override;

  void OnEnable() override;
  void OnDisable() override;
  /// Hides the offer, then makes it if it can.
  void OnStart() override;

  /// Shows the offer with a drawn car when a video is ready and the last car is locked.
  void CheckRewardedVideo();
  /// Draws a locked car other than car 0 and shows its model.
  void GenerateRandomNbr();
  /// The watch button: asks for the offer's video when one is ready.
  void ShowRewardedVideo();
  /// The offer's video has been watched: the drive button replaces the watch button, and
  /// with a car reward the drawn car becomes the car of the next level.
  void RewardedVideoCompleted();
  /// The drive button: on to `NextScene` with the drawn car.
  void LetsDrive();

  platform::Ref<platform::GameObject> watchAdPanel;
  platform::Ref<platform::GameObject> WatchVideoBtn;
  platform::Ref<platform::GameObject> LetsDriveBtn;
  RewardTypes reward = RewardTypes::car;
  /// One per car, indexed like the car list.
  std::vector<platform::Ref<platform::GameObject>> ThreeDCars;
  /// Where the drive button goes: level selection, which keeps the chosen car.
  Scenes NextScene = Scenes::LevelSelection;

  // Run-time state.
  bool carslocked = false;

 private:
  platform::Ref<MaxAdsManager> subscribed_;
  /// The offer asked for the video on screen; other offers' videos do not pay it.
  bool pending_ = false;
  std::shared_ptr<platform::SceneLoad> async_;
};
