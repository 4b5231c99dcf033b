// MixerAudio: the audio layer's voices played through SDL2_mixer. Each voice takes a mixer
// channel of its own, which loops a silent carrier chunk; an effect on the channel writes the
// clip into it, read at the voice's pitch (linear interpolation from the clip's rate and
// channels to the device's), so a pitch can change while the voice plays (an engine following
// its revs). The channel's volume and pause are the mixer's own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "platform/fx/AudioBackend.h"

namespace app {

class MixerAudio final : public platform::AudioBackend {
 public:
  /// Opens the audio device; null (with one log line) when there is none, and the game is
  /// silent.
  static std::shared_ptr<MixerAudio> Open();
  ~MixerAudio() override;

  void Start(const platform::AudioVoiceStart& start) override;
  void Stop(int voice, bool finished) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetListener(bool paused, float volume) override;

 private:
  /// What one channel plays; the audio thread reads it while the channel's effect is on.
  struct Channel {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    int clipChannels = 1;
    /// Clip frames per device frame at pitch 1.
    double rateRatio = 1;
    double position = 0;
    bool loop = false;
    std::atomic<float> pitch{1};
    int deviceChannels = 2;
    /// Paused by its source (kept paused when the listener resumes).
    bool paused = false;
    bool busy = false;
  };
  static void Fill(int channel, void* stream, int bytes, void* channelState);

  MixerAudio() = default;
  int ChannelOf(int voice) const;
  void Release(int channel);

  int rate_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int deviceChannels_ = 2;
  bool listenerPaused_ = false;
  Mix_Chunk* carrier_ = nullptr;
  std::vector<std::unique_ptr<Channel>> channels_;
  std::unordered_map<int, int> channelOfVoice_;
};

}  // namespace app
