// VEXDemo: test buttons for a level scene — each of its operations forwards to GameManager as
// a course object would (a task done, a loss, the timer, a car switch).
#pragma once

#include "platform/core/Component.h"

class VEXDemo : public platform::Component {
  STUNT_COMPONENT(VEXDemo, platform::Component)

 public:
  /// Buttons pass one argument, so "SwitchPlayer" by name switches to the car and shows it.
  static void Describe(platform::TypeBuilder<VEXDemo>& t);

  void TaskComplete();
  void GameLoose(int reasonIndex);
  void PauseTimer();
  void ResumeTimer();
  void SwitchPlayer(int index, bool isActive);

 private:
  void SwitchPlayerShown(int index) { SwitchPlayer(index, true); }
};
