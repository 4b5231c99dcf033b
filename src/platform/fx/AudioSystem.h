// AudioSystem: the voices playing in the world. A voice plays its clip for the clip's length
// (divided by the pitch) in game time, so a paused game (time scale 0) holds every sound; the
// global listener pause holds them too. Looping voices wrap; the others end by themselves and
// the backend hears "finished". Voice ids are never reused. Without a backend the system still
// keeps time, silently.
#pragma once

#include <array>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class AudioBackend;
class AudioClip;
class AudioSource;
class World;

class AudioSystem : public WorldSystem {
 public:
  static constexpr int kMaxVoices = 64;

  /// Made by its world like every system; sound needs nothing of the world itself.
  explicit AudioSystem(World&) {}
  ~AudioSystem() override;

  void SetBackend(std::shared_ptr<AudioBackend> backend);
  AudioBackend* backend() const { return backend_.get(); }

  void OnFrame(float dt) override;

  // The global listener.
  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// Music sources sound only while this is on; they keep their time while it is off.
  bool musicOn() const { return musicOn_; }
  void SetMusicOn(bool on) { musicOn_ = on; }

  // Used by AudioSource.
  /// Starts a voice; 0 when every voice is busy with sounds of higher priority.
  int Start(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop, bool oneShot);
  void Stop(int voice);
  /// Stops every voice of `source`, its main clip and its one-shots.
  void StopAll(const AudioSource& source);
  void SetSourcePaused(const AudioSource& source, bool paused);
  bool IsPlaying(const AudioSource& source) const;
  /// Seconds into the clip of the voice; 0 when it is not playing.
  float TimeOf(int voice) const;
  void SetTime(int voice, float seconds);
  bool IsLive(int voice) const { return Find(voice) != nullptr; }
  int activeVoices() const;

 private:
  struct Voice {
    int id = 0;  // 0: free
    Ref<AudioSource> source;
    const AudioSource* owner = nullptr;  // for matching after the source is gone
    const AudioClip* clip = nullptr;
    float time = 0;
    float volumeScale = 1;
    float sentVolume = 1;
    float sentPitch = 1;
    bool loop = false;
    bool oneShot = false;
    bool sourcePaused = false;
    int priority = 128;
  };
  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  void End(Voice& v, bool finished);
  float VolumeOf(const Voice& v) const;

  std::shared_ptr<AudioBackend> backend_;
  std::array<Voice, kMaxVoices> voices_{};
  int nextId_ = 1;
  bool paused_ = false;
  float volume_ = 1;
  bool musicOn_ = true;
};

}  // namespace platform
