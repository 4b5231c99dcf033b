// GhostSetting: the ghost switch and its indicators.
#include "replay/GhostSetting.h"

#include "persistence/PreferenceKeys.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Stores the ghost choice as a number in the preferences and mirrors it in two indicator objects.
// Nothing is cached: GhostsOn reads the preference each time, so AdjustGhosts must write before it
// calls ShowChoice.
STUNT_REGISTER_COMPONENT(GhostSetting, "GhostSetting")

void GhostSetting::Describe(platform::TypeBuilder<GhostSetting>& t) {
  t.Method("AdjustGhosts", &GhostSetting::AdjustGhosts);
}

void GhostSetting::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("ghostsOn", ghostsOn);
  v("ghostsOff", ghostsOff);
}

void GhostSetting::OnEnable() {
  ShowChoice();
}

bool GhostSetting::GhostsOn() const {
  return PreferenceKeys::Ghosts.Get(world().services().preferences) != 0;
}

void GhostSetting::AdjustGhosts() {
  // Any nonzero value counts as on and flips to 0; 0 flips to 1.
  PreferenceKeys::Ghosts.Set(world().services().preferences, GhostsOn() ? 0 : 1);
  ShowChoice();
}

void GhostSetting::ShowChoice() {
  const bool on = GhostsOn();
  // The two indicators are set to opposite states, and either may be unset.
  if (ghostsOn) ghostsOn->SetActive(on);
  if (ghostsOff) ghostsOff->SetActive(!on);
}
