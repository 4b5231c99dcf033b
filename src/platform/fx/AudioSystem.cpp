// AudioSystem: voice time, ends, stealing and the listener.
#include "platform/fx/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/AudioBackend.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"

namespace platform {

// Keeps a fixed table of voices, ages them in game time and tells the backend about starts, stops
// and changes. Start fills a slot, OnFrame moves its time and sends volume and pitch when they
// differ from what was last sent, and End frees it. A slot is live exactly while its id is not
// zero, so loops over the table test the id first. The backend may be null throughout, and time is
// still kept.
AudioSystem::~AudioSystem() {
  for (Voice& v : voices_) {
    if (v.id && backend_) backend_->Stop(v.id, false);
  }
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  if (backend_) backend_->SetListener(paused_, volume_);
}

void AudioSystem::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (backend_) backend_->SetListener(paused_, volume_);
}

void AudioSystem::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (backend_) backend_->SetListener(paused_, volume_);
}

AudioSystem::Voice* AudioSystem::Find(int voice) {
  // Free slots carry id 0, so a search for 0 must be refused here or it would return a free slot
  // as a live voice.
  if (voice <= 0) return nullptr;
  for (Voice& v : voices_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(int voice) const {
  return const_cast<AudioSystem*>(this)->Find(voice);
}

// A muted source gives 0 instead of ending its voice, so the clip keeps its time and is heard
// again further on. Only the source's volume is clamped: volume 3 with scale 0.5 gives 0.5.
float AudioSystem::VolumeOf(const Voice& v) const {
  const AudioSource* s = v.source.Get();
  if (!s || s->mute || (s->music && !musicOn_)) return 0;
  return std::clamp(s->volume, 0.0f, 1.0f) * v.volumeScale;
}

int AudioSystem::Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop,
                       bool oneShot) {
  Voice* slot = nullptr;
  for (Voice& v : voices_) {
    if (!v.id) {
      slot = &v;
      break;
    }
  }
  if (!slot) {
    // Steal the least important voice (the highest priority number), never a more important one.
    Voice* weakest = &voices_[0];
    for (Voice& v : voices_) {
      if (v.priority > weakest->priority) weakest = &v;
    }
    // Equal priority may steal: a source of 128 replaces a weakest voice of 128, but gets 0 back
    // when the weakest is 100.
    if (weakest->priority < source.priority) return 0;
    End(*weakest, false);
    slot = weakest;
  }
  Voice& v = *slot;
  v = Voice{};
  v.id = nextId_++;
  v.source = &source;
  v.owner = &source;
  v.clip = &clip;
  v.volumeScale = volumeScale;
  v.loop = loop;
  v.oneShot = oneShot;
  v.priority = source.priority;
  v.sentVolume = VolumeOf(v);
  v.sentPitch = source.pitch;
  if (backend_) {
    backend_->Start({v.id, &clip, source.gameObject().path(), v.sentVolume, source.pitch, loop,
                     oneShot, source.music});
  }
  return v.id;
}

void AudioSystem::End(Voice& v, bool finished) {
  // The id is copied first because the reset clears it, and the backend still needs it.
  const int id = v.id;
  v = Voice{};
  if (backend_) backend_->Stop(id, finished);
}

void AudioSystem::Stop(int voice) {
  if (Voice* v = Find(voice)) End(*v, false);
}

void AudioSystem::StopAll(const AudioSource& source) {
  for (Voice& v : voices_) {
    if (v.id && v.owner == &source) End(v, false);
  }
}

void AudioSystem::SetSourcePaused(const AudioSource& source, bool paused) {
  for (Voice& v : voices_) {
    if (!v.id || v.owner != &source || v.sourcePaused == paused) continue;
    v.sourcePaused = paused;
    if (backend_) paused ? backend_->Pause(v.id) : backend_->Resume(v.id);
  }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  for (const Voice& v : voices_) {
    if (v.id && v.owner == &source && !v.sourcePaused) return true;
  }
  return false;
}

float AudioSystem::TimeOf(int voice) const {
  const Voice* v = Find(voice);
  return v ? v->time : 0;
}

void AudioSystem::SetTime(int voice, float seconds) {
  if (Voice* v = Find(voice)) v->time = std::clamp(seconds, 0.0f, v->clip->length());
}

int AudioSystem::activeVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.id ? 1 : 0;
  return n;
}

void AudioSystem::OnFrame(float dt) {
  for (Voice& v : voices_) {
    if (!v.id) continue;
    const AudioSource* s = v.source.Get();
    if (!s) {
      End(v, false);  // its source was destroyed
      continue;
    }
    const float volume = VolumeOf(v);
    if (volume != v.sentVolume) {
      v.sentVolume = volume;
      if (backend_) backend_->SetVolume(v.id, volume);
    }
    // Small pitch steps (a few cents) are not worth a message: a car's engine moves every frame.
    if (std::abs(s->pitch - v.sentPitch) > 0.002f * std::max(v.sentPitch, 0.01f)) {
      // The step is measured from the last sent pitch, not the last frame's, so a slow drift is
      // sent once it adds up. From 1.0, a pitch of 1.001 is held back and 1.003 goes out.
      v.sentPitch = s->pitch;
      if (backend_) backend_->SetPitch(v.id, s->pitch);
    }
    // Volume and pitch are handled before this test, so changes made during a pause still reach
    // the backend.
    if (paused_ || v.sourcePaused) continue;
    v.time += dt * std::max(0.0f, s->pitch);
    const float length = v.clip->length();
    if (v.time + 1e-5f < length) continue;
    if (v.loop && length > 0) {
      // The overshoot is carried into the next round: a 2 second clip at 2.05 continues at 0.05. A
      // looping clip of length 0 ends instead.
      v.time = std::fmod(v.time, length);
    } else {
      End(v, true);
    }
  }
}

}  // namespace platform
