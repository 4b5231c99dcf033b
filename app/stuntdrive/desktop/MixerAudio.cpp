// MixerAudio: SDL2_mixer channels for voices, filled at each voice's pitch.
#include "desktop/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/ClipDecoder.h"

namespace app {
namespace {
// Plays each voice on an SDL2_mixer channel that loops a block of silence, while an effect
// callback overwrites that silence with the clip resampled to the device. Start claims a free
// channel, fills in its state, hooks the callback and records which channel the voice has; the
// other controls look the channel up by voice. The callback runs on the mixer's audio thread, so
// the channel's state is written before the effect goes on, and afterwards the pitch passes
// through an atomic. The paused and busy flags are not read by the callback.
constexpr int kChannels = 48;
// The carrier's length does not limit a clip: it loops without end, and the callback keeps its own
// position in the clip.
constexpr int kCarrierFrames = 2048;
// Master volume at a full listener: room for a crash over the engine and the music, which the
// mixer would otherwise clip.
constexpr float kHeadroom = 0.8f;
}  // namespace

std::shared_ptr<MixerAudio> MixerAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    platform::Log::Warning("No audio device (", SDL_GetError(), "); the game plays silently");
    return nullptr;
  }
  std::shared_ptr<MixerAudio> audio(new MixerAudio());
  // The device may open with another rate or channel count than asked, so the real values are read
  // back before anything is computed from them.
  Mix_QuerySpec(&audio->rate_, &audio->format_, &audio->deviceChannels_);
  const size_t carrierBytes = size_t(kCarrierFrames) * size_t(audio->deviceChannels_) * 2;
  // Fill reads and writes int16 samples, so another format gets no carrier. The mixer uses this
  // buffer in place rather than copying it, and it comes from SDL's allocator because
  // Mix_FreeChunk gives it back there.
  audio->carrier_ = audio->format_ == AUDIO_S16SYS && audio->deviceChannels_ > 0
                        ? Mix_QuickLoad_RAW(static_cast<Uint8*>(SDL_calloc(1, carrierBytes)),
                                            Uint32(carrierBytes))
                        : nullptr;
  if (!audio->carrier_) {
    platform::Log::Warning("The audio device has no 16-bit output; the game plays silently");
    return nullptr;  // the destructor closes the device
  }
  audio->carrier_->allocated = 1;  // the chunk frees its silence
  Mix_AllocateChannels(kChannels);
  // Each state sits on the heap by itself, so the address given to the mixer as the effect's
  // argument stays put.
  for (int i = 0; i < kChannels; ++i) audio->channels_.push_back(std::make_unique<Channel>());
  // The mixer plays samples: clips decode on the worker as scenes name them, not in the frame
  // that first plays them.
  platform::ClipDecoder::DecodeAhead(true);
  return audio;
}

MixerAudio::~MixerAudio() {
  platform::ClipDecoder::DecodeAhead(false);
  // Halting comes first: the playing channels still use the carrier and the channel states, which
  // are freed after this.
  Mix_HaltChannel(-1);
  if (carrier_) Mix_FreeChunk(carrier_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Fill(int, void* stream, int bytes, void* channelState) {
  Channel& c = *static_cast<Channel*>(channelState);
  auto* out = static_cast<int16_t*>(stream);
  const int outChannels = c.deviceChannels;
  const size_t frames = size_t(bytes) / sizeof(int16_t) / size_t(outChannels);
  // A 22050 Hz clip on a 44100 Hz device has a ratio of 0.5, so pitch 1 moves half a clip frame
  // per output frame and pitch 2 a whole one. A negative pitch counts as 0 and holds the position.
  const double step = c.rateRatio * std::max(0.0f, c.pitch.load(std::memory_order_relaxed));
  for (size_t f = 0; f < frames; ++f) {
    // A one-shot clip past its end leaves silence in the rest of the buffer and in later ones, and
    // its channel stays busy until Stop. A loop keeps the fraction: with 100 frames, position
    // 100.25 becomes 0.25, so the seam makes no jump in time.
    if (c.position >= double(c.frames)) {
      if (!c.loop || c.frames == 0) {
        std::fill(out + f * size_t(outChannels), out + frames * size_t(outChannels), 0);
        return;
      }
      c.position = std::fmod(c.position, double(c.frames));
    }
    const size_t i = static_cast<size_t>(c.position);
    const size_t next = i + 1 < c.frames ? i + 1 : (c.loop ? 0 : i);
    const float t = float(c.position - double(i));
    for (int ch = 0; ch < outChannels; ++ch) {
      // Device channels beyond the clip's repeat its last one, so a mono clip sounds on both
      // sides.
      const size_t from = size_t(std::min(ch, c.clipChannels - 1));
      const float a = c.samples[i * size_t(c.clipChannels) + from];
      const float b = c.samples[next * size_t(c.clipChannels) + from];
      out[f * size_t(outChannels) + size_t(ch)] = static_cast<int16_t>(a + (b - a) * t);
    }
    c.position += step;
  }
}

int MixerAudio::ChannelOf(int voice) const {
  auto it = channelOfVoice_.find(voice);
  return it == channelOfVoice_.end() ? -1 : it->second;
}

void MixerAudio::Release(int channel) {
  Mix_HaltChannel(channel);           // also takes the channel's effect off
  Mix_UnregisterAllEffects(channel);  // for a channel that never started playing
  channels_[size_t(channel)]->busy = false;
}

void MixerAudio::Start(const platform::AudioVoiceStart& start) {
  if (!start.clip) return;
  const std::vector<int16_t>& samples = start.clip->samples();
  const int clipChannels = start.clip->channels();
  if (samples.size() < size_t(clipChannels)) return;
  int channel = -1;
  for (int i = 0; i < kChannels && channel < 0; ++i) {
    if (!channels_[size_t(i)]->busy) channel = i;
  }
  if (channel < 0) return;  // every channel busy: the voice stays silent
  // The channel is halted and has no effect, so the audio thread does not read it now.
  Channel& c = *channels_[size_t(channel)];
  c.samples = samples.data();
  c.frames = samples.size() / size_t(clipChannels);
  c.clipChannels = clipChannels;
  c.rateRatio = double(start.clip->sampleRate()) / double(rate_);
  c.position = 0;
  c.loop = start.loop;
  c.pitch.store(start.pitch, std::memory_order_relaxed);
  c.deviceChannels = deviceChannels_;
  c.paused = false;
  c.busy = true;
  // The effect goes on before playback so that the first buffer is already the clip and not
  // silence. If either call fails, Release takes the effect off and frees the channel, and the
  // voice is never recorded.
  if (!Mix_RegisterEffect(channel, &MixerAudio::Fill, nullptr, &c) ||
      Mix_PlayChannel(channel, carrier_, -1) < 0) {
    Release(channel);
    return;
  }
  Mix_Volume(channel, int(start.volume * MIX_MAX_VOLUME));
  // The channel's own paused flag stays false here, so SetListener starts the voice when the
  // listener resumes.
  if (listenerPaused_) Mix_Pause(channel);
  channelOfVoice_[start.voice] = channel;
}

void MixerAudio::Stop(int voice, bool) {
  if (int channel = ChannelOf(voice); channel >= 0) Release(channel);
  channelOfVoice_.erase(voice);
}

void MixerAudio::Pause(int voice) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    channels_[size_t(channel)]->paused = true;
    Mix_Pause(channel);
  }
}

void MixerAudio::Resume(int voice) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    channels_[size_t(channel)]->paused = false;
    if (!listenerPaused_) Mix_Resume(channel);
  }
}

void MixerAudio::SetVolume(int voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
}

void MixerAudio::SetPitch(int voice, float pitch) {
  if (int channel = ChannelOf(voice); channel >= 0) {
    channels_[size_t(channel)]->pitch.store(pitch, std::memory_order_relaxed);
  }
}

void MixerAudio::SetListener(bool paused, float volume) {
  listenerPaused_ = paused;
  for (int i = 0; i < kChannels; ++i) {
    const Channel& c = *channels_[size_t(i)];
    if (!c.busy) continue;
    // A voice sounds only if neither its source nor the listener is paused.
    if (paused || c.paused) {
      Mix_Pause(i);
    } else {
      Mix_Resume(i);
    }
  }
  // At full volume this is 1.0 * 0.8 * 128, cut to 102.
  Mix_MasterVolume(int(std::clamp(volume, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME));
}

}  // namespace app
