// MixerAudio: SDL2_mixer channels for voices.
#include "desktop/MixerAudio.h"

#include <cstring>

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/fx/AudioClip.h"

namespace app {

std::shared_ptr<MixerAudio> MixerAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    platform::Log::Warning("No audio device (", SDL_GetError(), "); the game plays silently");
    return nullptr;
  }
  std::shared_ptr<MixerAudio> audio(new MixerAudio());
  Mix_QuerySpec(&audio->rate_, &audio->format_, &audio->channels_);
  Mix_AllocateChannels(32);
  return audio;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkOf(const platform::AudioClip& clip) {
  auto it = chunks_.find(&clip);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  SDL_AudioCVT cvt;
  const auto& samples = clip.samples();
  if (!samples.empty() &&
      SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.channels()), clip.sampleRate(), format_,
                        Uint8(channels_), rate_) >= 0) {
    cvt.len = int(samples.size() * sizeof(int16_t));
    cvt.buf = static_cast<Uint8*>(SDL_malloc(size_t(cvt.len) * size_t(cvt.len_mult)));
    if (cvt.buf) std::memcpy(cvt.buf, samples.data(), size_t(cvt.len));
    if (cvt.buf && SDL_ConvertAudio(&cvt) == 0) {
      chunk = Mix_QuickLoad_RAW(cvt.buf, Uint32(cvt.len_cvt));
      if (chunk) chunk->allocated = 1;  // the chunk frees the converted buffer
    } else {
      SDL_free(cvt.buf);
    }
  }
  if (!chunk) platform::Log::Warning("Clip ", clip.name(), " cannot be played on this device");
  chunks_.emplace(&clip, chunk);
  return chunk;
}

int MixerAudio::ChannelOf(int voice) const {
  auto it = channelOfVoice_.find(voice);
  return it == channelOfVoice_.end() ? -1 : it->second;
}

void MixerAudio::Start(const platform::AudioVoiceStart& start) {
  if (!start.clip) return;
  Mix_Chunk* chunk = ChunkOf(*start.clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, start.loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: the voice stays silent
  Mix_Volume(channel, int(start.volume * MIX_MAX_VOLUME));
  channelOfVoice_[start.voice] = channel;
}

void MixerAudio::Stop(int voice, bool) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
  channelOfVoice_.erase(voice);
}

void MixerAudio::Pause(int voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudio::Resume(int voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerAudio::SetVolume(int voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0)
    Mix_Volume(channel, int(volume * MIX_MAX_VOLUME));
}

void MixerAudio::SetListener(bool paused, float volume) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
  Mix_MasterVolume(int(volume * MIX_MAX_VOLUME));
}

}  // namespace app
