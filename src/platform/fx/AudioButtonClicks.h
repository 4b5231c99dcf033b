// AudioButtonClicks: the click of a screen's buttons. When play starts it finds every button
// below `buttons` (its own object when unset), inactive ones too, and plays `source` (its own
// audio source when unset) whenever one of them is clicked. Buttons made later are not heard.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioSource.h"

namespace platform {

class AudioButtonClicks : public Component {
  STUNT_COMPONENT(AudioButtonClicks, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnStart() override;

  Ref<GameObject> buttons;
  Ref<AudioSource> source;

  /// Buttons it listens to.
  int buttonCount() const { return count_; }

 private:
  void Clicked();
  int count_ = 0;
};

}  // namespace platform
