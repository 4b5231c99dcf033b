// ExitPanel: the exit confirmation panel of the main menu's back key. Its cancel button hides
// it after the button's press animation; quitting is the main menu's Exit.
#pragma once

#include "platform/core/Component.h"

class ExitPanel : public platform::Component {
  STUNT_COMPONENT(ExitPanel, platform::Component)

 public:
  /// Seconds between the button and the panel hiding.
  static constexpr float kCloseDelay = 0.3f;

  static void Describe(platform::TypeBuilder<ExitPanel>& t);

  /// Hides the panel after kCloseDelay.
  void OnClose();
  void Delay();
};
