// AudioBackend: where the audio system's voices go: the desktop mixer, or a recorder in tests.
// The audio system keeps time (a clip plays for its length in game time) and tells the backend
// what starts, stops, pauses and changes; the backend only makes it heard.
#pragma once

#include <string>

namespace platform {

class AudioClip;

/// A voice that starts: one clip played by one source.
struct AudioVoiceStart {
  int voice = 0;
  const AudioClip* clip = nullptr;
  /// Path of the source's object ("/Car/Engine").
  std::string source;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  /// Music (governed by the music switch) rather than an effect.
  bool music = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const AudioVoiceStart& start) = 0;
  /// `finished` is true when the clip reached its end, false when it was stopped.
  virtual void Stop(int voice, bool finished) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  /// Playback speed of the voice: 2 plays an octave higher and twice as fast.
  virtual void SetPitch(int voice, float pitch) = 0;
  /// The global listener: everything paused, and the master volume.
  virtual void SetListener(bool paused, float volume) = 0;
};

}  // namespace platform
