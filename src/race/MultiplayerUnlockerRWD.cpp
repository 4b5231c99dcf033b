// MultiplayerUnlockerRWD: the rewarded-video unlock of the race mode.
#include "race/MultiplayerUnlockerRWD.h"

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

// Trades a rewarded video for entry to the race mode. A press on the lock subscribes to the reward
// event and asks for the video; the reward then presses the covered button and hides the lock. The
// unlock lives in static flags, so it outlasts this component and is looked up again in OnStart.
STUNT_REGISTER_COMPONENT(MultiplayerUnlockerRWD, "MultiplayerUnlockerRWD")

bool MultiplayerUnlockerRWD::IsRwdUnlocked = false;
bool MultiplayerUnlockerRWD::isFromRewrededVideoNext = false;

namespace {
// A restart of the app locks the race mode again.
const bool g_multiplayerUnlockerRWDRegistered =
    platform::ProcessStatics::Register("MultiplayerUnlockerRWD", [] {
      MultiplayerUnlockerRWD::IsRwdUnlocked = false;
      MultiplayerUnlockerRWD::isFromRewrededVideoNext = false;
    });
}  // namespace

void MultiplayerUnlockerRWD::Describe(platform::TypeBuilder<MultiplayerUnlockerRWD>& t) {
  t.Method("ShowRewardedVideo", &MultiplayerUnlockerRWD::ShowRewardedVideo)
      .Method("OnCompleteRewardedVideo", &MultiplayerUnlockerRWD::OnCompleteRewardedVideo);
}

void MultiplayerUnlockerRWD::OnStart() {
  platform::Button* covered = CoveredButton();
  // Unlocked by a video in this process, the mode's button takes clicks like an earned one;
  // earned by progress, the mode needs no video.
  if (IsRwdUnlocked && covered) covered->interactable = true;
  // Runs after the line above, so one test covers both ways of being open. Without a covered
  // button, only the video unlock hides the lock.
  if (IsRwdUnlocked || (covered && covered->interactable)) gameObject().SetActive(false);
  if (auto* button = GetComponent<platform::Button>()) {
    button->onClick.Add(this, &MultiplayerUnlockerRWD::ShowRewardedVideo);
  } else {
    platform::Log::Error("MultiplayerUnlockerRWD on ", gameObject().path(),
                         " has no button to press");
  }
}

platform::Button* MultiplayerUnlockerRWD::CoveredButton() const {
  platform::Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<platform::Button>() : nullptr;
}

void MultiplayerUnlockerRWD::ShowRewardedVideo() {
  MaxAdsManager* max = MaxAdsManager::Instance.Get();
  MaxCallerManager* caller = MaxCallerManager::instance.Get();
  // Leaves before subscribing, so a press with no video ready changes nothing and can be repeated.
  if (!max || !caller || !max->IsRewardedAdAvailable()) return;
  MaxAdsManager::OnRewardedAdCompletedForMultiplayer.Add(
      this, &MultiplayerUnlockerRWD::OnCompleteRewardedVideo);
  caller->showRewardedVideoAd(true);
}

void MultiplayerUnlockerRWD::OnCompleteRewardedVideo() {
  // Set before the covered button is pressed, so whatever that press starts already finds the
  // flag.
  isFromRewrededVideoNext = true;
  // The event is static and outlives this component; unsubscribing keeps a later reward from
  // pressing the button again.
  MaxAdsManager::OnRewardedAdCompletedForMultiplayer.Remove(
      this, &MultiplayerUnlockerRWD::OnCompleteRewardedVideo);
  if (platform::Button* covered = CoveredButton()) {
    covered->Invoke();
  } else {
    platform::Log::Error("MultiplayerUnlockerRWD on ", gameObject().path(),
                         " covers no button; the race mode opens without it");
  }
  // Follows the press, so handlers run by a first unlock still see this as false. It is set even
  // when no button is covered.
  IsRwdUnlocked = true;
  gameObject().SetActive(false);
}
