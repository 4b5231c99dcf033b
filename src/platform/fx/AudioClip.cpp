// AudioClip: tones and the WAV and Ogg readers, and the process's kept clips. stb_vorbis is
// compiled into this file; other code that needs it links against this one.
#include "platform/fx/AudioClip.h"

#include <cmath>
#include <cstring>
#include <optional>

#include <stb_vorbis.h>

#include "platform/core/ContentAssets.h"
#include "platform/core/FileBytes.h"
#include "platform/core/FileStamp.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessAssets.h"
#include "platform/fx/ClipDecoder.h"

namespace platform {

// Builds clips from a generated tone, WAV bytes or Ogg bytes, and supplies the loader that turns a
// clip name into one of these. Tones and WAV files use this constructor and are decoded from the
// start. Ogg clips use the private one: they know their length at once but keep the encoded bytes
// until samples() is first called, which swaps them for samples exactly once. UseFolders installs
// the loader, which picks the reader by file extension, shares file clips through ProcessAssets
// and hands them to ClipDecoder. After construction only the samples, the encoded bytes, the
// decoded flag and the byte count change.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)),
      length_(float(samples_.size() / size_t(channels_)) / float(sampleRate_)),
      decoded_(true),
      bytes_(samples_.size() * sizeof(int16_t)) {}

// Leaves decoded_ false, so samples() still has work to do. bytes_ reads encoded_ after the move
// into it, which holds because encoded_ is declared before bytes_ in the class.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, float length,
                     std::vector<uint8_t> encoded)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      length_(length),
      encoded_(std::move(encoded)),
      bytes_(encoded_.size()) {}

namespace {
std::atomic<std::size_t> oggDecodesRun{0};
}  // namespace

std::size_t AudioClip::decodes() {
  return oggDecodesRun.load(std::memory_order_relaxed);
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (decoded()) return samples_;
  // Threads that arrive together wait here until the one running the decode is done, so none sees
  // half-filled samples.
  std::call_once(decode_, [this] {
    oggDecodesRun.fetch_add(1, std::memory_order_relaxed);
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames = stb_vorbis_decode_memory(encoded_.data(), static_cast<int>(encoded_.size()),
                                                &channels, &rate, &out);
    // The channel count must match what the header gave, because channels() has already been
    // reported to callers. On failure the samples stay empty and the clip still counts as decoded:
    // later calls return the empty vector without another try, while length() keeps its value.
    if (frames > 0 && out && channels == channels_) {
      samples_.assign(out, out + size_t(frames) * size_t(channels));
    } else {
      Log::Error("Sound ", name_, " could not be decoded");
    }
    std::free(out);
    encoded_.clear();
    encoded_.shrink_to_fit();
    bytes_.store(samples_.size() * sizeof(int16_t), std::memory_order_relaxed);
    // Stored last, with release order: a thread that reads true in decoded() also sees the
    // finished samples_ and may skip call_once.
    decoded_.store(true, std::memory_order_release);
  });
  return samples_;
}

std::unique_ptr<AudioClip> AudioClip::Tone(std::string name, float hz, float seconds) {
  // Written as negated ranges so that NaN is refused too.
  if (!(hz > 0 && hz < 24000) || !(seconds > 0 && seconds <= 600)) return nullptr;
  constexpr int kRate = 44100;
  // For example, 0.2 seconds gives 8820 samples.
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
    // A chunk that claims more bytes than remain ends the walk. Chunks read before it still count;
    // a cut-off data chunk leaves data null, and the clip is refused below.
    if (size > b.size() - body) break;
    if (std::memcmp(&b[pos], "fmt ", 4) == 0 && size >= 16) {
      format = U16(&b[body]);
      channels = U16(&b[body + 2]);
      rate = static_cast<int>(U32(&b[body + 4]));
      bits = U16(&b[body + 14]);
      if (format == 0xFFFE && size >= 26) format = U16(&b[body + 24]);  // extensible
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      // Only remembered here, so the samples are interpreted after the loop, whichever of the two
      // chunks comes first.
      data = &b[body];
      dataSize = size;
    }
    // Chunks are padded to an even size: one of 5 bytes is followed by a pad byte, so the next
    // header is 6 bytes after the body's start.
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
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      samples[i] = static_cast<int16_t>((int(s[0]) - 128) << 8);
    } else {
      // Samples are little-endian, so the high bytes come last: the offset is 0 for 16 bits, 1 for
      // 24 and 2 for 32.
      samples[i] = static_cast<int16_t>(U16(s + width - 2));  // the top 16 bits
    }
  }
  return std::make_unique<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

namespace {

/// One Ogg page: where its body starts and how long it is, and the granule position.
struct OggPage {
  size_t body = 0;
  size_t bodySize = 0;
  int64_t granule = 0;
  uint32_t serial = 0;
};

/// The page at `pos`, when a whole one starts there.
std::optional<OggPage> PageAt(const std::vector<uint8_t>& b, size_t pos) {
  if (pos + 27 > b.size() || std::memcmp(&b[pos], "OggS", 4) != 0 || b[pos + 4] != 0) {
    return std::nullopt;
  }
  const size_t segments = b[pos + 26];
  if (pos + 27 + segments > b.size()) return std::nullopt;
  OggPage page;
  page.body = pos + 27 + segments;
  // The body's size is the sum of the segment table, one byte for each segment. With a single
  // segment of 30 bytes the body starts at offset 28 and is 30 long.
  for (size_t i = 0; i < segments; ++i) page.bodySize += b[pos + 27 + i];
  if (page.body + page.bodySize > b.size()) return std::nullopt;
  uint64_t granule = 0;
  // The granule position is little-endian in bytes 6 to 13, so it is built from the highest byte
  // down.
  for (int i = 7; i >= 0; --i) granule = (granule << 8) | b[pos + 6 + size_t(i)];
  page.granule = static_cast<int64_t>(granule);
  page.serial = U32(&b[pos + 14]);
  return page;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromOgg(std::string name, std::vector<uint8_t> b) {
  // The first page holds the identification header: type 1, "vorbis", version 0, channels,
  // rate. The last page's granule position is the stream's length in sample frames.
  const std::optional<OggPage> first = PageAt(b, 0);
  if (!first || first->bodySize < 30) return nullptr;
  const uint8_t* id = &b[first->body];
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || U32(id + 7) != 0) return nullptr;
  const int channels = id[11];
  const int rate = static_cast<int>(U32(id + 12));
  if (channels <= 0 || rate <= 0) return nullptr;
  int64_t frames = 0;
  // Walks back from the last place a 27-byte page header could fit, so usually only the end of the
  // file is searched. A granule of 0 or less does not end the search, as a page on which no packet
  // ends carries -1.
  for (size_t pos = b.size() >= 27 ? b.size() - 27 : 0; pos > 0 && frames <= 0; --pos) {
    if (b[pos] != 'O') continue;
    const std::optional<OggPage> page = PageAt(b, pos);
    // The serial must match the first page's, so another stream's page does not set the length. A
    // granule of 88200 at 44100 Hz gives 2 seconds.
    if (page && page->serial == first->serial && page->granule > 0) frames = page->granule;
  }
  if (frames <= 0) return nullptr;
  const float length = float(double(frames) / rate);
  return std::unique_ptr<AudioClip>(
      new AudioClip(std::move(name), rate, channels, length, std::move(b)));
}

void AudioClip::UseFolders(std::vector<std::string> folders) {
  Assets<AudioClip>::SetLoader([folders](std::string_view name) -> std::shared_ptr<AudioClip> {
    if (name.starts_with("tone:")) {
      float hz = 0, seconds = 0;
      const std::string spec(name.substr(5));
      char tail = 0;
      // The extra %c catches trailing text: "tone:440:0.2" converts two values and passes,
      // "tone:440:0.2x" converts three and is refused.
      if (std::sscanf(spec.c_str(), "%f:%f%c", &hz, &seconds, &tail) != 2) return nullptr;
      return Tone(std::string(name), hz, seconds);
    }
    // Keeps names inside the given folders: no absolute path, no step to a parent and no
    // backslash.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos ||
        name.find('\\') != std::string_view::npos) {
      Log::Error("Sound name refused: ", name);
      return nullptr;
    }
    // The first file that exists decides: earlier folders win, and .wav wins over .ogg within a
    // folder. If that file can not be decoded, the later candidates are not tried.
    for (const std::string& folder : folders) {
      for (const char* ext : {".wav", ".ogg"}) {
        const std::string file = folder + "/" + std::string(name) + ext;
        if (!FileStamp::Of(file)) continue;
        std::shared_ptr<AudioClip> kept = ProcessAssets<AudioClip>::Get(
            file, [&name, ext](const std::string& path) -> std::shared_ptr<AudioClip> {
              std::vector<uint8_t> bytes;
              std::unique_ptr<AudioClip> clip;
              if (ReadFileBytes(path, bytes)) {
                clip = ext[1] == 'w' ? FromWav(std::string(name), bytes)
                                     : FromOgg(std::string(name), std::move(bytes));
              }
              if (!clip) Log::Error("Sound file ", path, " could not be decoded");
              return clip;
            });
        ClipDecoder::QueueAhead(kept);  // named now, heard later: decode it off the frame
        return kept;
      }
    }
    return nullptr;
  });
}

// Runs during static initialization, which registers the callback before any content folder is
// given to it. Sounds are searched before music, so a name in both gives the sound.
[[maybe_unused]] static const bool kClipsUseContent =
    ContentAssets::Register([](const std::string& contentDir) {
      AudioClip::UseFolders({contentDir + "/sounds", contentDir + "/music"});
    });

}  // namespace platform
