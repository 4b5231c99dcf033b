// Checkpointt: a checkpoint of the endless road. The lane-driving car that enters plays the
// checkpoint's sound on its own audio source; the checkpoint tells whoever listens and removes
// itself a few seconds later.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/fx/AudioClip.h"

class Checkpointt : public platform::Component {
  STUNT_COMPONENT(Checkpointt, platform::Component)

 public:
  /// Raised when a checkpoint is picked.
  static platform::Event<> OnCheckpointPicked;

  void Reflect(platform::FieldVisitor& v) override;
  void OnTriggerEnter(platform::Collider& other) override;

  platform::AudioClipRef clip;
  /// Seconds of game time from the pick to the checkpoint's removal.
  float destroyAfterSeconds = 3;
};
