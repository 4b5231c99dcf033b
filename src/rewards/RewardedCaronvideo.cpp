// RewardedCaronvideo: making the offer, drawing the car, the video and the drive.
#include "rewards/RewardedCaronvideo.h"

#include "ads/MaxAdsManager.h"
#include "ads/VEX_AdsManager.h"
#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Carries the trial offer from the draw to the drive. On start the panel is hidden and shown again
// only if a video is ready and a car can be drawn, whose index goes into the static rndm. The
// watch button marks a request as pending, and the ad manager's completion event, subscribed to
// while the component is enabled, pays only a pending one. The drive button then loads the next
// scene.
STUNT_REGISTER_COMPONENT(RewardedCaronvideo, "RewardedCaronvideo")

namespace {
// Registers how to put rndm back to its initial 0, since a static outlives the component.
const bool g_rewardedCaronvideoRegistered =
    platform::ProcessStatics::Register("RewardedCaronvideo", [] { RewardedCaronvideo::rndm = 0; });

// No ad manager counts as no video, so callers need no check of their own.
bool VideoReady() {
  const MaxAdsManager* max = MaxAdsManager::Instance.Get();
  return max && max->IsRewardedAdAvailable();
}

// A reference that is not set is skipped silently.
void Show(const platform::Ref<platform::GameObject>& object, bool on) {
  if (platform::GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void RewardedCaronvideo::Describe(platform::TypeBuilder<RewardedCaronvideo>& t) {
  (void)g_rewardedCaronvideoRegistered;
  t.Method("CheckRewardedVideo", &RewardedCaronvideo::CheckRewardedVideo)
      .Method("GenerateRandomNbr", &RewardedCaronvideo::GenerateRandomNbr)
      .Method("ShowRewardedVideo", &RewardedCaronvideo::ShowRewardedVideo)
      .Method("RewardedVideoCompleted", &RewardedCaronvideo::RewardedVideoCompleted)
      .Method("LetsDrive", &RewardedCaronvideo::LetsDrive);
}

void RewardedCaronvideo::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("watchAdPanel", watchAdPanel);
  v("WatchVideoBtn", WatchVideoBtn);
  v("LetsDriveBtn", LetsDriveBtn);
  v("reward", reward);
  v("ThreeDCars", ThreeDCars);
  v("NextScene", NextScene);
  v.Runtime("carslocked", carslocked);
}

void RewardedCaronvideo::OnEnable() {
  if (MaxAdsManager* max = MaxAdsManager::Instance.Get()) {
    max->OnRewardedAdCompletedEvent.Add(this, &RewardedCaronvideo::RewardedVideoCompleted);
    // Remembers the manager actually subscribed to, so OnDisable unsubscribes from that one
    // whatever Instance holds by then.
    subscribed_ = max;
  }
}

void RewardedCaronvideo::OnDisable() {
  if (MaxAdsManager* max = subscribed_.Get()) {
    max->OnRewardedAdCompletedEvent.Remove(this, &RewardedCaronvideo::RewardedVideoCompleted);
  }
  subscribed_ = nullptr;
}

void RewardedCaronvideo::OnStart() {
  // Has to come first: CheckRewardedVideo shows the panel but does not hide it.
  Show(watchAdPanel, false);
  CheckRewardedVideo();
}

void RewardedCaronvideo::CheckRewardedVideo() {
  const SaveData::PlayerList* cars =
      SaveData::Instance ? SaveData::Instance->Players.get() : nullptr;
  // Only the last car's lock decides; it also guarantees that the draw finds a locked car.
  if (cars) {
    // Each car overwrites the flag, so locks of no, yes, no end as false and no offer is made,
    // although car 1 is locked.
    for (const PlayerStats& car : *cars) carslocked = car.Lock;
  }
  // Car 0 is never drawn, so a list of one car has nothing to offer.
  const bool drawable = cars && cars->size() > 1;
  if (VideoReady() && carslocked && drawable) {
    Show(watchAdPanel, true);
    GenerateRandomNbr();
  } else {
    platform::Log::Info("Rewarded Video Not Available !");
  }
}

void RewardedCaronvideo::GenerateRandomNbr() {
  const SaveData::PlayerList* cars =
      SaveData::Instance ? SaveData::Instance->Players.get() : nullptr;
  const int count = cars ? static_cast<int>(cars->size()) : 0;
  // Repeats the caller's conditions because the method is also registered by name. A locked last
  // car is what lets the loop below end.
  if (count < 2 || !(*cars)[count - 1].Lock) {
    platform::Log::Error("RewardedCaronvideo: no locked car to draw");
    return;
  }
  platform::Random& random = world().services().random;
  // Redraws until a locked car comes up: with locks of no, no, yes, yes a draw of 1 is rejected
  // and the result is 2 or 3.
  do {
    rndm = random.Range(1, count);
  } while (!(*cars)[rndm].Lock);
  // The model list comes from the scene and may be shorter than the car list. The draw stands even
  // without a model.
  if (rndm < static_cast<int>(ThreeDCars.size()) && ThreeDCars[rndm]) {
    ThreeDCars[rndm]->SetActive(true);
  } else {
    platform::Log::Error("RewardedCaronvideo: no ThreeDCars model for car ", rndm);
  }
}

void RewardedCaronvideo::ShowRewardedVideo() {
  if (!VideoReady()) return;
  // Set before the request, so a completion raised during the call would already find it.
  pending_ = true;
  VEX_AdsManager::ShowRewardedVideo();
}

void RewardedCaronvideo::RewardedVideoCompleted() {
  // The event also fires for videos asked for elsewhere. Clearing the flag next makes a repeated
  // completion do nothing.
  if (!pending_) return;
  pending_ = false;
  Show(WatchVideoBtn, false);
  Show(LetsDriveBtn, true);
  // Selects the car without touching its Lock, so the saved list still has it locked.
  if (reward == RewardTypes::car) GameManager::Instance().CurrentPlayer = rndm;
}

void RewardedCaronvideo::LetsDrive() {
  // Resolved before anything is changed, so a scene without a name leaves SessionStatus as it was.
  const std::string_view name = SceneName(NextScene);
  if (name.empty()) {
    platform::Log::Error("RewardedCaronvideo: NextScene ", static_cast<int>(NextScene),
                         " is not a scene of the table");
    return;
  }
  GameManager::Instance().SessionStatus = 1;
  async_ = world().LoadSceneAsync(name);
}
