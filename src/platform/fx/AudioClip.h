// AudioClip: a named sound: 16-bit samples for the front end and a duration for the engine.
// Read from content/sounds/NAME.wav or NAME.ogg (effects and voices), else from
// content/music/NAME.ogg (music loops); names of the form "tone:HZ:SECONDS" (e.g.
// "tone:440:0.2") make a sine tone instead, for tests. An Ogg clip keeps its encoded bytes and
// decodes them the first time its samples are asked for, so a run that never plays a sound
// (the headless game, the tests) only reads each clip's length from the Ogg pages; while clips
// are decoded ahead (ClipDecoder) a clip content names is decoded on the worker. Clips read
// from files are kept for the process (ProcessAssets) and shared by every world that names
// them; nothing changes a clip once it is read, and the one-time decode is safe from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"

namespace platform {

class AudioClip {
 public:
  static constexpr const char* kKind = "clip";

  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  /// Interleaved samples (decoded on the first call for an Ogg clip).
  const std::vector<int16_t>& samples() const;
  /// The samples are there: asking for them costs nothing.
  bool decoded() const { return decoded_.load(std::memory_order_acquire); }
  /// Seconds.
  float length() const { return length_; }
  /// Bytes the clip holds (encoded and decoded samples), for the process's budget of kept clips.
  std::size_t memoryBytes() const { return bytes_.load(std::memory_order_relaxed); }

  /// A sine tone; null for a frequency or length out of range.
  static std::unique_ptr<AudioClip> Tone(std::string name, float hz, float seconds);
  /// Decodes RIFF WAVE bytes (PCM 8/16/24/32-bit or 32-bit float); null when unreadable.
  static std::unique_ptr<AudioClip> FromWav(std::string name, const std::vector<uint8_t>& bytes);
  /// Reads an Ogg Vorbis stream's channels, rate and length from its pages; the bytes are
  /// decoded when the samples are first asked for. Null when the bytes are not such a stream.
  static std::unique_ptr<AudioClip> FromOgg(std::string name, std::vector<uint8_t> bytes);

  /// Ogg streams this process has decoded, whatever the thread.
  static std::size_t decodes();

  /// Clips are looked up in these folders, in order.
  static void UseFolders(std::vector<std::string> folders);

 private:
  AudioClip(std::string name, int sampleRate, int channels, float length,
            std::vector<uint8_t> encoded);

  std::string name_;
  int sampleRate_;
  int channels_;
  mutable std::vector<int16_t> samples_;
  float length_;
  /// Ogg Vorbis bytes not decoded yet.
  mutable std::vector<uint8_t> encoded_;
  mutable std::once_flag decode_;
  mutable std::atomic<bool> decoded_{false};
  mutable std::atomic<std::size_t> bytes_{0};
};

using AudioClipRef = AssetRef<AudioClip>;

}  // namespace platform
