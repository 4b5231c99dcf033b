// Settings: the settings panel — sound, music, reverse camera, vibration and the left- or
// right-hand steering layout. The five flags live in the save record; every change, and every
// refresh of the panel, writes the save file at once. Sound applies through the global audio
// pause; in a level scene (`gameplay`) the steering layout of the level is switched too.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class SaveData;

class Settings : public platform::Component {
  STUNT_COMPONENT(Settings, platform::Component)

 public:
  /// Seconds between the close button and the panel hiding (the button's press animation).
  static constexpr float kCloseDelay = 0.3f;

  static void Describe(platform::TypeBuilder<Settings>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// The panel's first showing refreshes (and so saves).
  void OnStart() override;

  void AdjustSound();
  void AdjustMusic();
  void AdjustReverseCamera();
  /// Also vibrates once, switching on or off.
  void AdjustVibration();
  void RightControls();
  void LeftControls();
  /// Hides the panel after kCloseDelay.
  void OnClose();
  /// Shows the indicators of the saved flags, applies sound and the steering layout, saves.
  void SettingsAdjustment();
  void Delay();

  // Indicator pairs: one shown for "on", one for "off".
  platform::Ref<platform::GameObject> musicOn;
  platform::Ref<platform::GameObject> musicOff;
  platform::Ref<platform::GameObject> soundOn;
  platform::Ref<platform::GameObject> soundOff;
  platform::Ref<platform::GameObject> ReverseCamOn;
  platform::Ref<platform::GameObject> ReverseCamOff;
  platform::Ref<platform::GameObject> vibraionOn;
  platform::Ref<platform::GameObject> vibrationOff;
  platform::Ref<platform::GameObject> leftSelected;
  platform::Ref<platform::GameObject> leftUnSelected;
  platform::Ref<platform::GameObject> rightSelected;
  platform::Ref<platform::GameObject> rigthUnSelected;
  /// The panel sits in a level scene and also switches the level's steering controls.
  bool gameplay = false;

 private:
  /// Flips one flag of the live record and refreshes; false without a live record.
  bool Flip(bool SaveData::*flag);
};
