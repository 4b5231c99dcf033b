// RunRecording: one run of a level as it was driven — for each car (the player's first, then
// the rivals of a race) its pose and inputs at a fixed rate, and the run's events (coins,
// crashes, resets, finishes). The buffers are reserved once for the longest run kept, so
// recording a run never allocates; a run longer than that stops being recorded and is marked
// full. Playback reads a pose at any time between two samples.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

/// What happened during a run, at the time it happened.
enum class ReplayEventKind : uint8_t {
  /// Coins were added to the run's count; `value` is how many.
  Coin = 1,
  /// A life was spent, or the revive offer opened with none left.
  Crash = 2,
  /// The car was put back at its restart pose.
  Reset = 3,
  /// The car crossed the finish line.
  Finish = 4,
};
constexpr uint8_t kLastReplayEventKind = 4;

/// Inputs of a sample, packed: steering -127..127, pedals 0..255.
struct ReplayInputs {
  int8_t steer = 0;
  uint8_t throttle = 0;
  uint8_t brake = 0;
  /// Bit 0 the handbrake, bit 1 the boost.
  uint8_t flags = 0;
  static constexpr uint8_t kHandbrake = 1;
  static constexpr uint8_t kBoost = 2;
  bool operator==(const ReplayInputs&) const = default;
};

struct ReplaySample {
  platform::Vector3 position{0, 0, 0};
  platform::Quaternion rotation{1, 0, 0, 0};
  ReplayInputs inputs;
};

struct ReplayEvent {
  /// Seconds since the run started.
  float time = 0;
  ReplayEventKind kind = ReplayEventKind::Coin;
  /// The car it happened to: 0 the player's, 1 and on the rivals.
  uint8_t track = 0;
  int32_t value = 0;
};

struct ReplayPose {
  platform::Vector3 position{0, 0, 0};
  platform::Quaternion rotation{1, 0, 0, 0};
};

class RunRecording {
 public:
  /// The player's car and up to this many rivals.
  static constexpr int kMaxTracks = 4;
  /// Ten minutes at the sample rate the recorder uses (25 a second).
  static constexpr int kMaxSamples = 15000;
  static constexpr int kMaxEvents = 4096;

  RunRecording();

  /// Empties the recording for a new run of `tracks` cars sampled every `interval` seconds;
  /// the buffers keep their room.
  void Begin(int mode, int level, int car, int tracks, float interval);
  /// Appends one sample of each car (`poses` holds `trackCount()` of them); false once full.
  bool AddSamples(const ReplaySample* samples);
  /// Appends an event; false once the event buffer is full.
  bool AddEvent(const ReplayEvent& event);
  /// The player's car finished at `time` seconds.
  void MarkFinished(float time);

  int mode = 0;
  int level = 0;
  /// Car index of the player's car (car selection's numbering).
  int car = 0;
  /// Seconds between samples.
  float interval = 0.04f;
  /// The player's car crossed the finish line; `finishTime` is when (seconds from the start).
  bool finished = false;
  float finishTime = -1;

  int trackCount() const { return trackCount_; }
  int sampleCount() const { return sampleCount_; }
  const ReplaySample& sample(int track, int index) const {
    return samples_[static_cast<size_t>(track) * kMaxSamples + index];
  }
  ReplaySample& sample(int track, int index) {
    return samples_[static_cast<size_t>(track) * kMaxSamples + index];
  }
  const std::vector<ReplayEvent>& events() const { return events_; }
  /// A run that outgrew the buffers; it is not kept as a ghost.
  bool full() const { return full_; }
  bool empty() const { return sampleCount_ == 0; }
  /// Seconds from the first sample to the last.
  float duration() const { return sampleCount_ > 1 ? (sampleCount_ - 1) * interval : 0; }

  /// The pose of `track` at `time` seconds: between the two samples around it, except across a
  /// reset of that car, where it jumps; held at the ends.
  ReplayPose PoseAt(int track, float time) const;
  /// The inputs of the sample at or before `time`.
  ReplayInputs InputsAt(int track, float time) const;

  /// For the file reader: sets the sizes after the samples and events have been filled in.
  void SetCounts(int tracks, int samples);
  std::vector<ReplayEvent>& mutableEvents() { return events_; }

 private:
  /// The sample index of `time`, with its fraction: 0 to the last sample.
  float SampleAt(float time) const;
  /// A reset of `track` happens between samples `index` and `index + 1`.
  bool ResetBetween(int track, int index) const;

  std::vector<ReplaySample> samples_;
  std::vector<ReplayEvent> events_;
  int trackCount_ = 0;
  int sampleCount_ = 0;
  bool full_ = false;
};
