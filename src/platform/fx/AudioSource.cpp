// AudioSource: the source's voices through the audio system.
#include "platform/fx/AudioSource.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AudioSystem.h"

namespace platform {

// Turns a source's settings and calls into voices of the world's audio system. Play keeps the
// number of its voice in main_, where 0 means none, and time and SetTime refer to that voice
// alone. One-shots get voices whose numbers are not kept, so stopping, pausing and isPlaying go by
// the source instead.
STUNT_REGISTER_COMPONENT(AudioSource, "AudioSource")

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::Reflect(FieldVisitor& v) {
  v("clip", clip);
  v("volume", volume);
  v("pitch", pitch);
  v("loop", loop);
  v("priority", priority);
  v("playOnStart", playOnStart);
  v("mute", mute);
  v("music", music);
}

AudioSystem* AudioSource::Audio() const {
  // Only a found system is remembered; while there is none, each call looks again.
  if (!audio_) audio_ = world().GetSystem<AudioSystem>();
  return audio_;
}

void AudioSource::OnEnable() {
  // Runs at every enabling, not just the first. Testing the clip here avoids the warning Play logs
  // without one.
  if (playOnStart && clip) Play();
}

void AudioSource::OnDisable() {
  if (AudioSystem* audio = Audio()) audio->StopAll(*this);
  main_ = 0;
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning("Can not ", what, " a disabled audio source: ", gameObject().path());
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  AudioSystem& audio = world().System<AudioSystem>();
  // Replaces the previous main voice but leaves one-shots going.
  audio.Stop(main_);
  main_ = 0;
  if (!clip) {
    Log::Warning("Audio source ", gameObject().path(), " has no clip to play");
    return;
  }
  // Lifts an earlier Pause before the new voice starts.
  audio.SetSourcePaused(*this, false);
  main_ = audio.Start(*this, *clip.Get(), 1, loop, false);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("PlayOneShot without a clip on ", gameObject().path());
    return;
  }
  if (!CanPlay("play")) return;
  // Never loops, and leaves main_ as it was.
  world().System<AudioSystem>().Start(*this, *oneShot, volumeScale, false, true);
}

void AudioSource::Stop() {
  if (AudioSystem* audio = Audio()) audio->StopAll(*this);
  main_ = 0;
}

void AudioSource::Pause() {
  if (AudioSystem* audio = Audio()) audio->SetSourcePaused(*this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* audio = Audio()) audio->SetSourcePaused(*this, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = Audio();
  return audio && audio->IsPlaying(*this);
}

float AudioSource::time() const {
  AudioSystem* audio = Audio();
  return audio ? audio->TimeOf(main_) : 0;
}

void AudioSource::SetTime(float seconds) {
  if (AudioSystem* audio = Audio()) audio->SetTime(main_, seconds);
}

}  // namespace platform
