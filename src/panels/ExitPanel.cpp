// ExitPanel: the delayed close.
#include "panels/ExitPanel.h"

#include "platform/core/GameObject.h"

// Hides its own object a short time after OnClose, which schedules Delay by the name registered in
// Describe.
STUNT_REGISTER_COMPONENT(ExitPanel, "ExitPanel")

void ExitPanel::Describe(platform::TypeBuilder<ExitPanel>& t) {
  t.Method("OnClose", &ExitPanel::OnClose);
  t.Method("Delay", &ExitPanel::Delay);
}

void ExitPanel::OnClose() {
  Schedule("Delay", kCloseDelay);
}

void ExitPanel::Delay() {
  gameObject().SetActive(false);
}
