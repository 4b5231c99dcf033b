// RunRecording: the buffers, appending, and poses between samples.
#include "replay/RunRecording.h"

#include <algorithm>
#include <cmath>

// Keeps the samples of a run in one block allocated up front, 4 tracks of 15000 places each, so
// that a sample sits at track * 15000 + index however many cars take part. The counts say how much
// of the block is valid; Begin only resets them, and old samples stay behind until overwritten.
// Playback turns a time into a fractional sample index and blends the two samples around it.
RunRecording::RunRecording() {
  samples_.resize(static_cast<size_t>(kMaxTracks) * kMaxSamples);
  events_.reserve(kMaxEvents);
}

void RunRecording::Begin(int modeNo, int levelNo, int carIndex, int tracks, float seconds) {
  mode = modeNo;
  level = levelNo;
  car = carIndex;
  interval = seconds;
  finished = false;
  finishTime = -1;
  trackCount_ = std::clamp(tracks, 1, kMaxTracks);
  sampleCount_ = 0;
  events_.clear();
  full_ = false;
}

bool RunRecording::AddSamples(const ReplaySample* samples) {
  if (sampleCount_ >= kMaxSamples) {
    // Either buffer running out sets this flag, and it stays set until Begin or SetCounts.
    full_ = true;
    return false;
  }
  for (int t = 0; t < trackCount_; ++t) sample(t, sampleCount_) = samples[t];
  ++sampleCount_;
  return true;
}

bool RunRecording::AddEvent(const ReplayEvent& event) {
  if (events_.size() >= static_cast<size_t>(kMaxEvents)) {
    full_ = true;
    return false;
  }
  events_.push_back(event);
  return true;
}

void RunRecording::MarkFinished(float time) {
  finished = true;
  finishTime = time;
}

void RunRecording::SetCounts(int tracks, int samples) {
  trackCount_ = std::clamp(tracks, 0, kMaxTracks);
  sampleCount_ = std::clamp(samples, 0, kMaxSamples);
  full_ = false;
}

bool RunRecording::ResetBetween(int track, int index) const {
  // A reset recorded at the time of sample index + 1 put the car there from somewhere else.
  const float after = (index + 1) * interval;
  const float before = index * interval;
  auto first = std::lower_bound(events_.begin(), events_.end(), before,
                                [](const ReplayEvent& e, float t) { return e.time <= t; });
  // With an interval of 0.04, index 2 covers times after 0.08 up to 0.12; the small margin absorbs
  // rounding between step and sample times. The search needs the events in time order, which the
  // recorder's appending gives.
  for (auto it = first; it != events_.end() && it->time <= after + 1e-4f; ++it) {
    if (it->kind == ReplayEventKind::Reset && it->track == track) return true;
  }
  return false;
}

float RunRecording::SampleAt(float time) const {
  // Held at the ends; a time that is no number reads as the start.
  const float last = static_cast<float>(sampleCount_ - 1);
  return time > 0 ? std::min(time / interval, last) : 0.0f;
}

ReplayPose RunRecording::PoseAt(int track, float time) const {
  if (sampleCount_ == 0 || track < 0 || track >= trackCount_) return {};
  // 0.1 s at 0.04 s a sample gives 2.5, which is sample 2 blended halfway into sample 3.
  const float at = SampleAt(time);
  const int index = static_cast<int>(at);
  const ReplaySample& a = sample(track, index);
  if (index + 1 >= sampleCount_) return {a.position, a.rotation};
  const ReplaySample& b = sample(track, index + 1);
  if (ResetBetween(track, index)) return {a.position, a.rotation};
  const float f = std::clamp(at - index, 0.0f, 1.0f);
  return {glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
}

ReplayInputs RunRecording::InputsAt(int track, float time) const {
  if (sampleCount_ == 0 || track < 0 || track >= trackCount_) return {};
  return sample(track, static_cast<int>(SampleAt(time))).inputs;
}
