// AudioClip: tones and the WAV and Ogg readers. stb_vorbis is compiled into this file; other
// code that needs it links against this one.
#include "platform/fx/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_vorbis.h>

#include "platform/core/ContentAssets.h"
#include "platform/core/Log.h"

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)),
      length_(float(samples_.size() / size_t(channels_)) / float(sampleRate_)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, float length,
                     std::vector<uint8_t> encoded)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      length_(length),
      encoded_(std::move(encoded)) {}

const std::vector<int16_t>& AudioClip::samples() const {
  if (encoded_.empty()) return samples_;
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames = stb_vorbis_decode_memory(encoded_.data(), static_cast<int>(encoded_.size()),
                                              &channels, &rate, &out);
  if (frames > 0 && out && channels == channels_) {
    samples_.assign(out, out + size_t(frames) * size_t(channels));
  } else {
    Log::Error("Sound ", name_, " could not be decoded");
  }
  std::free(out);
  encoded_.clear();
  encoded_.shrink_to_fit();
  return samples_;
}

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, float hz, float seconds) {
  if (!(hz > 0 && hz < 24000) || !(seconds > 0 && seconds <= 600)) return nullptr;
  constexpr int kRate = 44100;
  const size_t n = static_cast<size_t>(std::lround(double(seconds) * kRate));
  std::vector<int16_t> samples(n);
  for (size_t i = 0; i < n; ++i) {
    samples[i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * double(i) / kRate));
  }
  return std::make_unique<AudioClip>(std::move(name), kRate, 1, std::move(samples));
}

namespace {

uint32_t U32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return nullptr;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t pos = 12; pos + 8 <= b.size();) {
    const uint32_t size = U32(&b[pos + 4]);
    const size_t body = pos + 8;
    if (size > b.size() - body) break;
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
      format = U16(&b[body]);
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      if (format == 0xFFFE && size >= 26) format = U16(&b[body + 24]);  // extensible
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      data = &b[body];
      dataSize = size;
    }
    pos = body + size + (size & 1);
  }
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  if (!data || channels <= 0 || channels > 8 || rate <= 0 || (!pcm && !flt)) return nullptr;
  const size_t width = size_t(bits) / 8;
  const size_t n = dataSize / width;
  std::vector<int16_t> samples(n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* s = data + i * width;
    if (flt) {
      float f;
      std::memcpy(&f, s, 4);
      samples[i] = static_cast<int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767);
    } else if (bits == 8) {
      samples[i] = static_cast<int16_t>((int(s[0]) - 128) << 8);
    } else {
      samples[i] = static_cast<int16_t>(U16(s + width - 2));  // the top 16 bits
    }
  }
  return std::make_unique<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

std::unique_ptr<AudioClip> AudioClip::FromOgg(std::string name, const std::vector<uint8_t>& b) {
  int error = 0;
  stb_vorbis* ogg = stb_vorbis_open_memory(b.data(), static_cast<int>(b.size()), &error, nullptr);
  if (!ogg) return nullptr;
  const stb_vorbis_info info = stb_vorbis_get_info(ogg);
  const unsigned frames = stb_vorbis_stream_length_in_samples(ogg);
  stb_vorbis_close(ogg);
  if (frames == 0 || info.channels <= 0 || info.sample_rate == 0) return nullptr;
  const int rate = static_cast<int>(info.sample_rate);
  return std::unique_ptr<AudioClip>(
      new AudioClip(std::move(name), rate, info.channels, float(double(frames) / rate), b));
}

void AudioClip::UseFolders(std::vector<std::string> folders) {
  Assets<AudioClip>::SetLoader([folders](std::string_view name) -> std::unique_ptr<AudioClip> {
    if (name.starts_with("tone:")) {
      float hz = 0, seconds = 0;
      const std::string spec(name.substr(5));
      char tail = 0;
      if (std::sscanf(spec.c_str(), "%f:%f%c", &hz, &seconds, &tail) != 2) return nullptr;
      return Tone(std::string(name), hz, seconds);
    }
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
        name.find('\\') != std::string_view::npos) {
      Log::Error("Sound name refused: ", name);
      return nullptr;
    }
    for (const std::string& folder : folders) {
      for (const char* ext : {".wav", ".ogg"}) {
        const std::string file = folder + "/" + std::string(name) + ext;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto clip =
            ext[1] == 'w' ? FromWav(std::string(name), bytes) : FromOgg(std::string(name), bytes);
        if (!clip) Log::Error("Sound file ", file, " could not be decoded");
        return clip;
      }
    }
    return nullptr;
  });
}

[[maybe_unused]] static const bool kClipsUseContent =
    ContentAssets::Register([](const std::string& contentDir) {
      AudioClip::UseFolders({contentDir + "/sounds", contentDir + "/music"});
    });

}  // namespace platform
