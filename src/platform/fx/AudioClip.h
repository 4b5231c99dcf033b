// AudioClip: a named sound: 16-bit samples for the front end and a duration for the engine.
// Read from content/sounds/NAME.wav or NAME.ogg; names of the form "tone:HZ:SECONDS" (e.g.
// "tone:440:0.2") make a sine tone instead, for tests and placeholders.
#pragma once

#include <cstdint>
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
  /// Interleaved samples.
  const std::vector<int16_t>& samples() const { return samples_; }
  /// Seconds.
  float length() const { return length_; }

  /// A sine tone; null for a frequency or length out of range.
  static std::unique_ptr<AudioClip> Tone(std::string name, float hz, float seconds);
  /// Decodes RIFF WAVE bytes (PCM 8/16/24/32-bit or 32-bit float); null when unreadable.
  static std::unique_ptr<AudioClip> FromWav(std::string name, const std::vector<uint8_t>& bytes);
  /// Decodes Ogg Vorbis bytes; null when unreadable.
  static std::unique_ptr<AudioClip> FromOgg(std::string name, const std::vector<uint8_t>& bytes);

  static void UseFolder(const std::string& folder);

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
  float length_;
};

using AudioClipRef = AssetRef<AudioClip>;

}  // namespace platform
