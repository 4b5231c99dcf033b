// MultiplayerUnlockerRWD: the lock over the race mode's button. Pressing it asks for a rewarded
// video; when the video pays, the race mode stays unlocked for the rest of the process (it is
// not saved), the lock presses the button it covers, and the next car selection skips its
// interstitial once.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class MultiplayerUnlockerRWD : public platform::Component {
  STUNT_COMPONENT(MultiplayerUnlockerRWD, platform::Component)

 public:
  /// The race mode was unlocked by a rewarded video in this process.
  static bool IsRwdUnlocked;
  /// The next car selection was reached through that unlock; it clears the flag.
  static bool isFromRewrededVideoNext;

  static void Describe(platform::TypeBuilder<MultiplayerUnlockerRWD>& t);

  /// Hides the lock once unlocked (the covered button then takes clicks) or when progress has
  /// opened the mode already; its own button asks for the video.
  void OnStart() override;

  /// With a video ready, listens for the race-mode reward and asks for the video.
  void ShowRewardedVideo();
  /// The video paid: unlock, press the covered button, hide the lock.
  void OnCompleteRewardedVideo();

 private:
  /// The race mode's button under the lock: the parent's.
  platform::Button* CoveredButton() const;
};
