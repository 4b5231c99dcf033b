// PanelSwitch: lets a button open or close a panel. Buttons call methods of components, and a
// panel that is hidden has nothing else to call; this component on the panel's own object
// shows and hides it.
#pragma once

#include "platform/core/Component.h"

class PanelSwitch : public platform::Component {
  STUNT_COMPONENT(PanelSwitch, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<PanelSwitch>& t);

  void Show();
  void Hide();
};
