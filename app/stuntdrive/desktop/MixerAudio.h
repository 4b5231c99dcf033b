// MixerAudio: the audio layer's voices played through SDL2_mixer. Clips are converted to the
// device format once, on their first play.
#pragma once

#include <memory>
#include <unordered_map>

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
  void SetListener(bool paused, float volume) override;

 private:
  MixerAudio() = default;
  Mix_Chunk* ChunkOf(const platform::AudioClip& clip);
  int ChannelOf(int voice) const;

  int rate_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  std::unordered_map<const platform::AudioClip*, Mix_Chunk*> chunks_;
  std::unordered_map<int, int> channelOfVoice_;
};

}  // namespace app
