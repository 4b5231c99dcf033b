// AudioSource: plays clips from an object. Its main clip plays with Play (from the start,
// looping when `loop` is set); PlayOneShot layers further clips that each play once. Stop ends
// them all. With `playOnStart` the clip plays whenever the source is enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/fx/AudioClip.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
  STUNT_COMPONENT(AudioSource, Component)

 public:
  static void Describe(TypeBuilder<AudioSource>& t);
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  /// 0 is the most important, 256 the least; busy voices go to the more important sounds.
  int priority = 128;
  bool playOnStart = true;
  bool mute = false;
  /// A music source: silent while the listener's music is off (the settings' music switch).
  bool music = false;

  void Play();
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
  void Stop();
  void Pause();
  void UnPause();
  /// Some clip of this source is sounding (paused ones do not count).
  bool isPlaying() const;
  /// Seconds into the main clip.
  float time() const;
  void SetTime(float seconds);

 private:
  bool CanPlay(const char* what) const;
  /// The world's audio system, or null while it has none; kept once found (it lasts as long as
  /// the world), so an engine asking every frame whether its squeal plays does not search.
  AudioSystem* Audio() const;
  int main_ = 0;
  mutable AudioSystem* audio_ = nullptr;
};

}  // namespace platform
