// RevivePanel: the countdown and the way on to the game-over panel.
#include "endless/RevivePanel.h"

#include <string>

#include "endless/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

// Runs the countdown each frame while shown, then activates the controller's LevelFailed panel and
// hides itself.
STUNT_REGISTER_COMPONENT(RevivePanel, "RevivePanel")

void RevivePanel::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("counterText", counterText);
  v("CounterFiller", CounterFiller);
  v("CounterTime", CounterTime);
  v.Runtime("StartTime", StartTime);
}

void RevivePanel::OnEnable() {
  StartTime = true;
}

void RevivePanel::OnFrame() {
  if (StartTime && CounterTime > 0) {
    const float dt = world().time().deltaTime();
    CounterTime -= dt;
    // Truncation makes the label run from 4 down to 0 for a 5-second count, with 0 standing for
    // the last second.
    const int seconds = static_cast<int>(CounterTime);
    if (counterText && seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      counterText->SetText(std::to_string(seconds));
    }
    if (platform::Image* ring = CounterFiller.Get()) {
      ring->SetFillAmount(ring->fillAmount() - dt / kRingSeconds);
    }
    // The frame that uses up the time still ends here, so the change of panels comes one frame
    // later.
    return;
  }
  if (const GameplayController* run = GameplayController::Instance.Get()) {
    if (platform::GameObject* failed = run->LevelFailed.Get()) failed->SetActive(true);
  }
  gameObject().SetActive(false);
}
