// GhostSetting: the settings panel's ghost switch. It shows whether the ghost of each level's
// best run races along in the next attempt and flips it; the choice is the preference "Ghosts"
// (on unless switched off), written at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class GhostSetting : public platform::Component {
  STUNT_COMPONENT(GhostSetting, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<GhostSetting>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// The indicators follow the stored choice whenever the panel opens.
  void OnEnable() override;
  /// The switch's button.
  void AdjustGhosts();
  /// Ghosts are on.
  bool GhostsOn() const;

  platform::Ref<platform::GameObject> ghostsOn;
  platform::Ref<platform::GameObject> ghostsOff;

 private:
  void ShowChoice();
};
