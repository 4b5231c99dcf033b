// AudioButtonClicks: one click sound for a tree of buttons.
#include "platform/fx/AudioButtonClicks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace platform {

// At start, Clicked is added to the onClick of the buttons found under one root, so that a click
// on one of them plays the single shared source.
STUNT_REGISTER_COMPONENT(AudioButtonClicks, "AudioButtonClicks")

void AudioButtonClicks::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("buttons", buttons);
  v("source", source);
  v.Runtime("buttonCount", count_);
}

void AudioButtonClicks::OnStart() {
  if (!source) source = GetComponent<AudioSource>();
  // Returning here leaves every button unhooked and buttonCount at 0.
  if (!source) {
    Log::Warning("AudioButtonClicks on ", gameObject().path(), " has no audio source");
    return;
  }
  const Transform& root = buttons ? buttons->transform() : transform();
  for (Button* button : world().FindAll<Button>(true)) {
    if (!button->transform().IsChildOf(root)) continue;
    button->onClick.Add(this, &AudioButtonClicks::Clicked);
    ++count_;
  }
}

void AudioButtonClicks::Clicked() {
  // Checked at each click, since the source may have gone or been disabled after the hooking; Play
  // would log a warning for a disabled one.
  AudioSource* s = source.Get();
  if (s && s->isActiveAndEnabled()) s->Play();
}

}  // namespace platform
