// Settings: the flags, their indicators, the sound pause and the level's steering layout.
#include "panels/Settings.h"

#include <string_view>

#include "career/LevelManager.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/services/Services.h"

// Changes the player's flags in the live save record and makes the panel, the audio and the
// level's controls follow them. The button handlers write a flag and then call
// `SettingsAdjustment`, which reapplies every setting from the record and saves, so no handler
// updates an indicator itself. Without a live record nothing is applied or saved, and an error is
// logged. Closing is separate: `OnClose` schedules `Delay`, which switches the object off.
STUNT_REGISTER_COMPONENT(Settings, "Settings")

namespace {

// Shows the indicator of the flag's state and hides the other one.
void ShowPair(bool flag, const platform::Ref<platform::GameObject>& onIndicator,
              const platform::Ref<platform::GameObject>& offIndicator) {
  // Either indicator may be unassigned; the other is still switched.
  if (platform::GameObject* on = onIndicator.Get()) on->SetActive(flag);
  if (platform::GameObject* off = offIndicator.Get()) off->SetActive(!flag);
}

// The level scene's steering layouts are its LevelManager's LeftControl and RightControl.
void ShowSteeringLayout(bool right) {
  LevelManager* manager = LevelManager::instance.Get();
  if (!manager) {
    platform::Log::Warning("Settings: no LevelManager in the scene to switch the controls of");
    return;
  }
  // Logs but carries on, so a layout that is assigned is still switched when its partner is
  // missing.
  if (!manager->LeftControl || !manager->RightControl) {
    platform::Log::Error("Settings: the LevelManager's LeftControl or RightControl is not set");
  }
  if (platform::GameObject* r = manager->RightControl.Get()) r->SetActive(right);
  if (platform::GameObject* l = manager->LeftControl.Get()) l->SetActive(!right);
}

}  // namespace

void Settings::Describe(platform::TypeBuilder<Settings>& t) {
  t.Method("AdjustSound", &Settings::AdjustSound);
  t.Method("AdjustMusic", &Settings::AdjustMusic);
  t.Method("AdjustReverseCamera", &Settings::AdjustReverseCamera);
  t.Method("AdjustVibration", &Settings::AdjustVibration);
  t.Method("RightControls", &Settings::RightControls);
  t.Method("LeftControls", &Settings::LeftControls);
  t.Method("OnClose", &Settings::OnClose);
  t.Method("SettingsAdjustment", &Settings::SettingsAdjustment);
  t.Method("Delay", &Settings::Delay);
}

void Settings::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("musicOn", musicOn);
  v("musicOff", musicOff);
  v("soundOn", soundOn);
  v("soundOff", soundOff);
  v("ReverseCamOn", ReverseCamOn);
  v("ReverseCamOff", ReverseCamOff);
  v("vibraionOn", vibraionOn);
  v("vibrationOff", vibrationOff);
  v("leftSelected", leftSelected);
  v("leftUnSelected", leftUnSelected);
  v("rightSelected", rightSelected);
  v("rigthUnSelected", rigthUnSelected);
  v("gameplay", gameplay);
}

void Settings::OnStart() {
  SettingsAdjustment();
}

// Reads the whole state from the record each time, so it can be called after any change or with
// none. The save comes last and is reached only when there is a record.
void Settings::SettingsAdjustment() {
  SaveData* save = SaveData::Instance.get();
  if (!save) {
    platform::Log::Error("Settings: there is no live save record to show");
    return;
  }
  ShowPair(save->rightControl, rightSelected, rigthUnSelected);
  // The left pair is passed in reverse because the flag means right: with `rightControl` true,
  // `rightSelected` and `leftUnSelected` show; with false, `leftSelected` and `rigthUnSelected`.
  ShowPair(save->rightControl, leftUnSelected, leftSelected);
  if (gameplay) ShowSteeringLayout(save->rightControl);

  // The flag is inverted, since it says sound is on while the call asks whether to pause.
  platform::AudioListener::SetPause(!save->soundOn);
  ShowPair(save->soundOn, soundOn, soundOff);
  ShowPair(save->ReverseCam, ReverseCamOn, ReverseCamOff);
  platform::AudioListener::SetMusicOn(save->musicOn);
  ShowPair(save->musicOn, musicOn, musicOff);
  ShowPair(save->vibrationOn, vibraionOn, vibrationOff);
  VEX_SaveLoad::SaveProgress();
}

// Takes a pointer to member so one function serves four flags. It only changes the record; the
// caller refreshes after a true result, which lets `AdjustVibration` buzz in between.
bool Settings::Flip(bool SaveData::*flag) {
  SaveData* save = SaveData::Instance.get();
  if (!save) {
    platform::Log::Error("Settings: there is no live save record to change");
    return false;
  }
  save->*flag = !(save->*flag);
  return true;
}

void Settings::AdjustSound() {
  if (Flip(&SaveData::soundOn)) SettingsAdjustment();
}

void Settings::AdjustMusic() {
  if (Flip(&SaveData::musicOn)) SettingsAdjustment();
}

void Settings::AdjustReverseCamera() {
  if (Flip(&SaveData::ReverseCam)) SettingsAdjustment();
}

void Settings::AdjustVibration() {
  // Leaving here without a record also skips the buzz, so no switch is confirmed that did not
  // happen.
  if (!Flip(&SaveData::vibrationOn)) return;
  // The buzz confirms the switch either way, so switching it off is felt too.
  world().services().device.Vibrate();
  SettingsAdjustment();
}

// Sets a fixed value instead of flipping, so tapping the side already chosen keeps it. With no
// record, the refresh logs the error.
void Settings::RightControls() {
  if (SaveData::Instance) SaveData::Instance->rightControl = true;
  SettingsAdjustment();
}

void Settings::LeftControls() {
  if (SaveData::Instance) SaveData::Instance->rightControl = false;
  SettingsAdjustment();
}

void Settings::OnClose() {
  // The text matches the name bound in `Describe`; change the two together.
  Schedule("Delay", kCloseDelay);
}

void Settings::Delay() {
  gameObject().SetActive(false);
}
