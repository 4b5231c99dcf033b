// AdOverlay: the simulated network's ads as the player sees them in the window — banners as
// strips at their positions, a full-screen ad (or the consent form) with its countdown and a
// close button that works once the countdown is over; the consent form has its two answers.
#pragma once

#include "desktop/DrawList.h"

namespace platform {
class SimulatedAdNetwork;
}

namespace app {

class AdOverlay {
 public:
  /// Adds the banners and the ad on screen on top of the game's UI.
  void Draw(platform::SimulatedAdNetwork& network, int width, int height, DrawList& out) const;
  /// Gives the pointer to the ad on screen. True when an ad covers the screen, so the game
  /// must not see this pointer.
  bool HandlePointer(platform::SimulatedAdNetwork& network, platform::Vector2 point, bool down,
                     int width, int height);

 private:
  static ScreenRect CloseButton(int width, int height);
  /// The consent form's answers: personalised ads (`accept`) or not.
  static ScreenRect AnswerButton(bool accept, int width, int height);
  bool wasDown_ = false;
};

}  // namespace app
