// CheckPoint: a gate on the course that the car passes once. It lights its indicator for a
// moment, plays its catch sound and switches itself off.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"

class CheckPoint : public platform::Component {
  STUNT_COMPONENT(CheckPoint, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<CheckPoint>& t);
  void Reflect(platform::FieldVisitor& v) override;
  /// Hides the indicator and takes the audio source.
  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;
  /// Scheduled 1.5 s after the car passed.
  void DisableCheckpointIndicator();

  std::string playerTag = "Player";
  /// Lit while the car passes (optional).
  platform::Ref<platform::GameObject> checkpointIndicator;
  platform::AudioClipRef catchFx;
  /// The gate's own audio source, or the first one above it: the gate switches itself off as
  /// the car passes, and a source on a switched-off object would cut the sound short.
  platform::Ref<platform::AudioSource> catchSoundFx;
};
