// RaceStartCountDown: the traffic-light start of a race. Red "3", yellow "2", green "1", each
// with its number image and sound and 3.5 s long, then "GO!" 10.5 s after the start: the
// completion listeners run (the scene binds them: controls on, opponents away), the lamps go
// out 1 s later and the "GO!" image 1.5 s later. The first countdown camera looks on meanwhile.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RaceStartCountDown : public platform::Component {
  STUNT_COMPONENT(RaceStartCountDown, platform::Component)

 public:
  /// How long each lamp burns before the next (s): 3 s and then another 0.5 s.
  static constexpr float kStepHold = 3;
  static constexpr float kStepGap = 0.5f;
  static constexpr float kLightsOutAfterGo = 1;
  static constexpr float kImagesOutAfterGo = 1.5f;

  static void Describe(platform::TypeBuilder<RaceStartCountDown>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Takes the audio source and empties the text.
  void OnStart() override;

  /// Runs the countdown with the scene's `OnComplete` listeners (a button's listener).
  void StartCountDown();
  /// Runs the countdown; `onComplete` (may be empty) is called at "GO!".
  void StartCountDown(std::function<void()> onComplete);
  /// Hides the three lamps and the countdown text.
  void DisableLights();
  /// Hides the four number images.
  void DisableCountdownImages();
  /// Hides the three countdown cameras.
  void DisableAllCountdownCameras();

  /// Lamps; each one's first child is its lit state.
  platform::Ref<platform::GameObject> redLight;
  platform::Ref<platform::GameObject> yellowLight;
  platform::Ref<platform::GameObject> greenLight;
  platform::Ref<platform::Text> countDownText;
  platform::Ref<platform::Image> threeImage;
  platform::Ref<platform::Image> twoImage;
  platform::Ref<platform::Image> oneImage;
  platform::Ref<platform::Image> goImage;
  platform::AudioClipRef threeSfx;
  platform::AudioClipRef twoSfx;
  platform::AudioClipRef oneSfx;
  platform::AudioClipRef goSfx;
  platform::Ref<platform::Camera> cam1;
  platform::Ref<platform::Camera> cam2;
  platform::Ref<platform::Camera> cam3;
  platform::Ref<platform::AudioSource> thisAudioSource;
  /// What "GO!" sets off when the countdown is started from the scene.
  std::vector<platform::ButtonListener> OnComplete;

 private:
  platform::Routine StartUp();
  platform::Routine CountDown(std::function<void()> onComplete);
  /// One lamp step: light the lamp, show the text and only `number`, play `clip`.
  void Step(const platform::Ref<platform::GameObject>& lamp, const char* text,
            const platform::Ref<platform::Image>& number, const platform::AudioClipRef& clip);
  /// Runs the scene's `OnComplete` listeners, logging those that cannot run.
  void RunSceneListeners();
};
