// AudioRecorder: an audio backend for tests: it writes down every voice that starts (which
// clip on which source, once or looped, one-shot or not) and every stop, pause and listener
// change, and answers questions about them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fx/AudioBackend.h"

namespace platform {

class AudioRecorder : public AudioBackend {
 public:
  enum class Kind { Start, Stop, Finish, Pause, Resume, Volume, Pitch, Listener };
  struct Record {
    Kind kind;
    int voice = 0;
    std::string clip;
    std::string source;  // object path
    bool loop = false;
    bool oneShot = false;
    float volume = 1;
    float pitch = 1;
    bool music = false;
  };

  void Start(const AudioVoiceStart& start) override;
  void Stop(int voice, bool finished) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetListener(bool paused, float volume) override;

  const std::vector<Record>& records() const { return records_; }
  void Clear() { records_.clear(); }

  /// Starts of `clip`; `source` (an object path or name) narrows to one source when not empty.
  int Plays(std::string_view clip, std::string_view source = {}) const;
  int LoopedPlays(std::string_view clip, std::string_view source = {}) const;
  /// Voices of `clip` started and not yet stopped or finished.
  int Sounding(std::string_view clip, std::string_view source = {}) const;
  /// Stops and finishes of voices that played `clip`.
  int Stops(std::string_view clip, std::string_view source = {}) const;
  int Finishes(std::string_view clip, std::string_view source = {}) const;
  /// The pitch of the voice last started on `source` (an object path or name) as it stands
  /// now; 0 when none started there.
  float PitchOf(std::string_view source) const;
  /// The volume of that voice as it stands now; 0 when none started there.
  float VolumeOf(std::string_view source) const;
  /// That voice is still going, at a volume above 0, and the listener is not paused: a player
  /// hears it.
  bool Audible(std::string_view source) const;
  bool listenerPaused() const { return listenerPaused_; }
  float listenerVolume() const { return listenerVolume_; }

 private:
  const Record* StartOf(int voice) const;
  /// The latest start on `source`, or null.
  const Record* LastStartOn(std::string_view source) const;
  /// The value of the latest record of `kind` for `voice` after index `from`, else `fallback`.
  float LatestValue(size_t from, int voice, Kind kind, float fallback) const;
  int Count(Kind kind, std::string_view clip, std::string_view source, bool loopedOnly) const;

  std::vector<Record> records_;
  bool listenerPaused_ = false;
  float listenerVolume_ = 1;
};

}  // namespace platform
