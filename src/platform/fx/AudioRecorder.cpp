// AudioRecorder: the journal and its questions.
#include "platform/fx/AudioRecorder.h"

#include "platform/fx/AudioClip.h"

namespace platform {
namespace {
// Each backend call appends one record to a journal in call order, and the questions are answered
// by scanning it. Voice numbers can be reused, so a voice's history runs from its latest Start
// record, which StartOf and LastStartOn find by searching backwards. Value questions then read
// forward from that start, while the counting ones go through the whole journal. This helper
// decides which source a question means: "/Car/Engine" is matched by its full path, by "Engine" or
// by an empty string, but not by "Car".
bool SourceMatches(std::string_view path, std::string_view wanted) {
  if (wanted.empty() || path == wanted) return true;
  const size_t slash = path.rfind('/');
  return slash != std::string_view::npos && path.substr(slash + 1) == wanted;
}
}  // namespace

void AudioRecorder::Start(const AudioVoiceStart& s) {
  records_.push_back({Kind::Start, s.voice, s.clip ? s.clip->name() : std::string(), s.source,
                      s.loop, s.oneShot, s.volume, s.pitch, s.music});
}

void AudioRecorder::Stop(int voice, bool finished) {
  Record r{finished ? Kind::Finish : Kind::Stop, voice, {}, {}, false, false, 1};
  // The backend call carries only the voice number, so clip and source are copied from the start;
  // without them Stops and Finishes could not match by clip. The pointer is used up before the
  // push_back below, which may move the records.
  if (const Record* start = StartOf(voice)) {
    r.clip = start->clip;
    r.source = start->source;
  }
  records_.push_back(std::move(r));
}

void AudioRecorder::Pause(int voice) {
  records_.push_back({Kind::Pause, voice, {}, {}, false, false, 1});
}
void AudioRecorder::Resume(int voice) {
  records_.push_back({Kind::Resume, voice, {}, {}, false, false, 1});
}

void AudioRecorder::SetVolume(int voice, float volume) {
  records_.push_back({Kind::Volume, voice, {}, {}, false, false, volume});
}

void AudioRecorder::SetPitch(int voice, float pitch) {
  records_.push_back({Kind::Pitch, voice, {}, {}, false, false, 1, pitch});
}

void AudioRecorder::SetListener(bool paused, float volume) {
  // Held apart from the journal, so Clear does not reset the listener's state.
  listenerPaused_ = paused;
  listenerVolume_ = volume;
  // A listener record reuses the loop field for the paused flag, and its voice is 0.
  records_.push_back({Kind::Listener, 0, {}, {}, paused, false, volume});
}

const AudioRecorder::Record* AudioRecorder::StartOf(int voice) const {
  for (size_t i = records_.size(); i-- > 0;) {
    if (records_[i].kind == Kind::Start && records_[i].voice == voice) return &records_[i];
  }
  return nullptr;
}

const AudioRecorder::Record* AudioRecorder::LastStartOn(std::string_view source) const {
  for (size_t i = records_.size(); i-- > 0;) {
    if (records_[i].kind == Kind::Start && SourceMatches(records_[i].source, source)) {
      return &records_[i];
    }
  }
  return nullptr;
}

float AudioRecorder::LatestValue(size_t from, int voice, Kind kind, float fallback) const {
  float value = fallback;
  // Later records overwrite earlier ones, so the last change wins: a voice started at volume 1,
  // then set to 0.5 and 0.2, gives 0.2. With no change the fallback, the start's own value,
  // stands.
  for (size_t i = from; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (r.voice == voice && r.kind == kind) value = kind == Kind::Pitch ? r.pitch : r.volume;
  }
  return value;
}

float AudioRecorder::PitchOf(std::string_view source) const {
  const Record* start = LastStartOn(source);
  if (!start) return 0;
  // The pointer difference is the start's index in the journal, so changes made to an earlier
  // voice of the same number are left out.
  return LatestValue(size_t(start - records_.data()), start->voice, Kind::Pitch, start->pitch);
}

float AudioRecorder::VolumeOf(std::string_view source) const {
  const Record* start = LastStartOn(source);
  if (!start) return 0;
  return LatestValue(size_t(start - records_.data()), start->voice, Kind::Volume, start->volume);
}

bool AudioRecorder::Audible(std::string_view source) const {
  const Record* start = LastStartOn(source);
  if (!start || listenerPaused_) return false;
  // Only records after the start matter, since an earlier stop with this number belongs to a
  // previous use of the voice.
  for (const Record* r = start + 1; r < records_.data() + records_.size(); ++r) {
    if (r->voice == start->voice && (r->kind == Kind::Stop || r->kind == Kind::Finish)) {
      return false;
    }
  }
  return VolumeOf(source) > 0;
}

int AudioRecorder::Count(Kind kind, std::string_view clip, std::string_view source,
                         bool loopedOnly) const {
  int n = 0;
  for (const Record& r : records_) {
    if (r.kind != kind || r.clip != clip || !SourceMatches(r.source, source)) continue;
    // Start records carry the loop flag of the voice; stop and finish records have it false.
    if (loopedOnly && !r.loop) continue;
    ++n;
  }
  return n;
}

int AudioRecorder::Plays(std::string_view clip, std::string_view source) const {
  return Count(Kind::Start, clip, source, false);
}
int AudioRecorder::LoopedPlays(std::string_view clip, std::string_view source) const {
  return Count(Kind::Start, clip, source, true);
}
int AudioRecorder::Stops(std::string_view clip, std::string_view source) const {
  return Count(Kind::Stop, clip, source, false);
}
int AudioRecorder::Finishes(std::string_view clip, std::string_view source) const {
  return Count(Kind::Finish, clip, source, false);
}

int AudioRecorder::Sounding(std::string_view clip, std::string_view source) const {
  int n = 0;
  for (size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (r.kind != Kind::Start || r.clip != clip || !SourceMatches(r.source, source)) continue;
    bool ended = false;
    // Looks for this voice's end before its number is started again. In the order start 3, stop 3,
    // start 3 of one clip, the first start is ended by the stop, the second has nothing after it,
    // and the count is 1.
    for (size_t j = i + 1; j < records_.size() && !ended; ++j) {
      const Record& e = records_[j];
      if (e.voice != r.voice) continue;
      if (e.kind == Kind::Start) break;  // the voice number was reused: this one had ended
      ended = e.kind == Kind::Stop || e.kind == Kind::Finish;
    }
    if (!ended) {
      // A later start of the same voice number means this one had ended.
      bool reused = false;
      for (size_t j = i + 1; j < records_.size(); ++j) {
        if (records_[j].voice == r.voice && records_[j].kind == Kind::Start) reused = true;
      }
      if (!reused) ++n;
    }
  }
  return n;
}

}  // namespace platform
