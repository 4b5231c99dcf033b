// PanelSwitch: show and hide the panel's object.
#include "panels/PanelSwitch.h"

#include "platform/core/GameObject.h"

// Binds `Show` and `Hide` by name and has them set the active state of the component's own object,
// so repeated calls change nothing.
STUNT_REGISTER_COMPONENT(PanelSwitch, "PanelSwitch")

void PanelSwitch::Describe(platform::TypeBuilder<PanelSwitch>& t) {
  t.Method("Show", &PanelSwitch::Show);
  t.Method("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() {
  gameObject().SetActive(true);
}

void PanelSwitch::Hide() {
  gameObject().SetActive(false);
}
