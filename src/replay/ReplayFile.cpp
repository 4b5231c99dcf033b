// ReplayFile: writing and checking the bytes of a replay, little-endian throughout.
#include "replay/ReplayFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/services/Sha256.h"

namespace {

/// Magic, version, then mode, level, car, interval, flags, finish time and the three counts.
constexpr size_t kHeaderBytes = 8 + 9 * 4;
/// Position and rotation as seven floats, then the four input bytes.
constexpr size_t kSampleBytes = 7 * 4 + 4;
/// Time, kind, car, two spare bytes, value.
constexpr size_t kEventBytes = 12;
constexpr size_t kDigestBytes = 32;
// This is the one bit of the flags word in use; Decode refuses a header in which another bit is
// set.
constexpr uint32_t kFinishedFlag = 1;
/// Modes a level scene plays (career to multiplayer); the endless mode records nothing.
constexpr uint32_t kFirstMode = 1;
constexpr uint32_t kLastMode = 5;
constexpr int32_t kMaxLevel = 1000;
constexpr int32_t kMaxCar = 255;
/// No course reaches this far from its start (metres).
constexpr float kFarthest = 1.0e6f;

// Appends to a string it does not own, so that string must outlive it. Numbers are split by
// shifting, which gives the same bytes on a host of either byte order.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  // The bits are copied rather than the value converted, so each float comes back exactly as it
  // was: 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }

 private:
  std::string& out_;
};

/// Reads from bytes whose length the caller has checked.
class Reader {
 public:
  explicit Reader(std::string_view bytes, size_t at = 0) : b_(bytes), at_(at) {}
  // `char` may be signed, so without the cast a byte of 0xFF would widen to -1 and spoil the wider
  // reads built on this one.
  uint8_t U8() { return static_cast<uint8_t>(b_[at_++]); }
  uint16_t U16() {
    // The low byte is read in a statement of its own because the operands of `|` have no fixed
    // order of evaluation, and each U8 call moves the position on.
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

 private:
  std::string_view b_;
  size_t at_;
};

bool Finite(const platform::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The values of a decoded run that no recorded run can have, or "".
std::string Implausible(const RunRecording& run) {
  for (int t = 0; t < run.trackCount(); ++t) {
    for (int i = 0; i < run.sampleCount(); ++i) {
      const ReplaySample& s = run.sample(t, i);
      const platform::Quaternion& q = s.rotation;
      // The squared length, which is 1 for a true rotation. A NaN in one component carries into
      // the sum, so the isfinite test below covers all four.
      const float norm = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
      // Finite has to be asked as well as the range: a NaN compares false with kFarthest and would
      // pass the three comparisons.
      if (!Finite(s.position) || std::abs(s.position.x) > kFarthest ||
          std::abs(s.position.y) > kFarthest || std::abs(s.position.z) > kFarthest) {
        return "car " + std::to_string(t) + " has no place at sample " + std::to_string(i);
      }
      if (!std::isfinite(norm) || std::abs(norm - 1) > 0.01f) {
        return "car " + std::to_string(t) + " has no rotation at sample " + std::to_string(i);
      }
    }
  }
  // Events and the finish may lie up to one interval after the last sampled moment: with a
  // duration of 12 s and an interval of 0.1 s, times up to 12.1 s pass.
  const float end = run.duration() + run.interval;
  float previous = 0;
  for (const ReplayEvent& e : run.events()) {
    if (static_cast<uint8_t>(e.kind) == 0 || static_cast<uint8_t>(e.kind) > kLastReplayEventKind) {
      return "an event of unknown kind " + std::to_string(static_cast<int>(e.kind));
    }
    if (e.track >= run.trackCount()) return "an event of a car the run does not have";
    // Equal times are allowed, and since `previous` begins at 0 a negative first time is refused.
    // ReplayPlayer::LogPassedEvents relies on this order, as it stops at the first event still to
    // come.
    if (!std::isfinite(e.time) || e.time < previous || e.time > end) {
      return "the events are out of time order";
    }
    previous = e.time;
  }
  // The finish time is checked only for a finished run, as it has no meaning in the others.
  if (run.finished &&
      (!std::isfinite(run.finishTime) || run.finishTime < 0 || run.finishTime > end)) {
    return "the finish time lies outside the run";
  }
  return {};
}

}  // namespace

std::string ReplayFile::Encode(const RunRecording& run) {
  std::string out;
  // Reserves the exact final size. One car with 100 samples and 2 events takes 44 + 3200 + 24 + 32
  // = 3300 bytes. The cast comes first so that the product is worked out in size_t, not int.
  out.reserve(kHeaderBytes +
              static_cast<size_t>(run.trackCount()) * run.sampleCount() * kSampleBytes +
              run.events().size() * kEventBytes + kDigestBytes);
  Writer w(out);
  out.append(kMagic);
  w.U32(kVersion);
  w.U32(static_cast<uint32_t>(run.mode));
  w.I32(run.level);
  w.I32(run.car);
  w.F32(run.interval);
  w.U32(run.finished ? kFinishedFlag : 0);
  // An unfinished run gets -1 here; Decode passes the time on only when the finished flag is set.
  w.F32(run.finished ? run.finishTime : -1.0f);
  w.U32(static_cast<uint32_t>(run.trackCount()));
  w.U32(static_cast<uint32_t>(run.sampleCount()));
  w.U32(static_cast<uint32_t>(run.events().size()));
  // All samples of car 0 come first, then those of car 1 and so on. Decode reads with the same
  // nesting and the same field order, so a change here needs the same change there.
  for (int t = 0; t < run.trackCount(); ++t) {
    for (int i = 0; i < run.sampleCount(); ++i) {
      const ReplaySample& s = run.sample(t, i);
      w.F32(s.position.x);
      w.F32(s.position.y);
      w.F32(s.position.z);
      w.F32(s.rotation.w);
      w.F32(s.rotation.x);
      w.F32(s.rotation.y);
      w.F32(s.rotation.z);
      w.U8(static_cast<uint8_t>(s.inputs.steer));
      w.U8(s.inputs.throttle);
      w.U8(s.inputs.brake);
      w.U8(s.inputs.flags);
    }
  }
  for (const ReplayEvent& e : run.events()) {
    w.F32(e.time);
    w.U8(static_cast<uint8_t>(e.kind));
    w.U8(e.track);
    // The spare bytes bring the event to kEventBytes: 4 + 1 + 1 + 2 + 4 = 12.
    w.U16(0);
    w.I32(e.value);
  }
  // Taken before the digest itself is appended, so it covers everything from the magic to the last
  // event.
  const platform::Sha256::Digest digest = platform::Sha256::Of(out);
  out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  return out;
}

// The checks build on each other: magic and version first, since another version may be laid out
// differently, then the counts, the exact length, the digest and the header's values. Up to that
// point `run` is untouched; a refusal after that leaves it begun anew rather than as it was.
bool ReplayFile::Decode(std::string_view bytes, RunRecording& run, std::string& error) {
  if (bytes.size() < 8) {
    error = "too short to be a replay (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  if (bytes.substr(0, 4) != kMagic) {
    error = "not a replay file";
    return false;
  }
  Reader head(bytes, 4);
  const uint32_t version = head.U32();
  if (version != kVersion) {
    error = "format version " + std::to_string(version) + " is " +
            (version < kVersion ? "older" : "newer") + " than this game's (" +
            std::to_string(kVersion) + ")";
    return false;
  }
  // The smallest possible file is 44 + 32 = 76 bytes, so past this test the nine header words can
  // be read without running off the end.
  if (bytes.size() < kHeaderBytes + kDigestBytes) {
    error = "truncated (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  const uint32_t mode = head.U32();
  const int32_t level = head.I32();
  const int32_t car = head.I32();
  const float interval = head.F32();
  const uint32_t flags = head.U32();
  const float finishTime = head.F32();
  const uint32_t tracks = head.U32();
  const uint32_t samples = head.U32();
  const uint32_t events = head.U32();
  // The counts are bounded before they serve as sizes or loop limits. A run with no samples or no
  // events passes; one with no cars does not.
  if (tracks < 1 || tracks > RunRecording::kMaxTracks ||
      samples > static_cast<uint32_t>(RunRecording::kMaxSamples) ||
      events > static_cast<uint32_t>(RunRecording::kMaxEvents)) {
    error = "it holds more than a run can (" + std::to_string(tracks) + " cars, " +
            std::to_string(samples) + " samples, " + std::to_string(events) + " events)";
    return false;
  }
  // Worked out in 64 bits so that the products cannot wrap where size_t is narrower. Two cars, 100
  // samples and 3 events give 44 + 6400 + 36 + 32 = 6512.
  const uint64_t expected = kHeaderBytes + uint64_t{tracks} * samples * kSampleBytes +
                            uint64_t{events} * kEventBytes + kDigestBytes;
  if (bytes.size() < expected) {
    error = "truncated (" + std::to_string(bytes.size()) + " of " + std::to_string(expected) +
            " bytes)";
    return false;
  }
  // With the test above this makes the length exact, which is what lets the unchecked Reader below
  // go through all samples and events.
  if (bytes.size() > expected) {
    error = "it runs " + std::to_string(bytes.size() - expected) + " bytes past its end";
    return false;
  }
  const size_t body = bytes.size() - kDigestBytes;
  const platform::Sha256::Digest digest = platform::Sha256::Of(bytes.substr(0, body));
  if (std::memcmp(digest.data(), bytes.data() + body, kDigestBytes) != 0) {
    error = "the digest does not match (the file is damaged)";
    return false;
  }
  // The interval's isfinite test is needed beside its range, because a NaN would pass both
  // comparisons.
  if (mode < kFirstMode || mode > kLastMode || level < 1 || level > kMaxLevel || car < 0 ||
      car > kMaxCar || !std::isfinite(interval) || interval < 0.001f || interval > 1.0f ||
      (flags & ~kFinishedFlag) != 0) {
    error = "its header holds values no run has";
    return false;
  }

  run.Begin(static_cast<int>(mode), level, car, static_cast<int>(tracks), interval);
  Reader r(bytes, kHeaderBytes);
  for (uint32_t t = 0; t < tracks; ++t) {
    for (uint32_t i = 0; i < samples; ++i) {
      ReplaySample& s = run.sample(static_cast<int>(t), static_cast<int>(i));
      s.position.x = r.F32();
      s.position.y = r.F32();
      s.position.z = r.F32();
      s.rotation.w = r.F32();
      s.rotation.x = r.F32();
      s.rotation.y = r.F32();
      s.rotation.z = r.F32();
      s.inputs.steer = static_cast<int8_t>(r.U8());
      s.inputs.throttle = r.U8();
      s.inputs.brake = r.U8();
      s.inputs.flags = r.U8();
    }
  }
  // Implausible loops over the run's own counts, so they must be set before it is called.
  run.SetCounts(static_cast<int>(tracks), static_cast<int>(samples));
  for (uint32_t i = 0; i < events; ++i) {
    ReplayEvent e;
    e.time = r.F32();
    // The byte may hold a number that names no kind; Implausible refuses such an event before
    // Decode returns true.
    e.kind = static_cast<ReplayEventKind>(r.U8());
    e.track = r.U8();
    // Read only to step over the two spare bytes; their value is not looked at.
    r.U16();
    e.value = r.I32();
    run.mutableEvents().push_back(e);
  }
  if ((flags & kFinishedFlag) != 0) run.MarkFinished(finishTime);
  error = Implausible(run);
  if (!error.empty()) {
    // By now the run holds the refused values, so it is begun again with mode, level and car 0
    // instead of being handed back with them.
    run.Begin(0, 0, 0, 1, interval);
    return false;
  }
  return true;
}

void ReplayFile::LogIgnored(std::string_view name, const std::string& reason) {
  platform::Log::Warning("Replay file ", name, " ignored: ", reason);
}

bool ReplayFile::Load(std::string_view name, RunRecording& run) {
  platform::World* world = platform::World::Current();
  if (!world || !world->hasServices()) return false;
  const platform::DataFolder& folder = world->services().dataFolder;
  // Asked before reading so that a missing file stays quiet while one that is there but unreadable
  // is logged.
  if (!folder.Exists(name)) return false;
  const std::optional<std::string> bytes = folder.Read(name);
  if (!bytes) {
    LogIgnored(name, "it cannot be read");
    return false;
  }
  std::string error;
  if (!Decode(*bytes, run, error)) {
    LogIgnored(name, error);
    return false;
  }
  return true;
}

void ReplayFile::StoreInBackground(std::vector<std::string> names,
                                   std::shared_ptr<const RunRecording> run) {
  platform::World* world = platform::World::Current();
  if (!world || !world->hasServices()) return;
  // The lambda owns a share of the run, which keeps it alive until the bytes are made, even if the
  // caller lets go of it at once.
  world->services().dataFolder.WriteInBackground(std::move(names),
                                                 [run = std::move(run)] { return Encode(*run); });
}

bool ReplayFile::LoadPath(const std::string& path, RunRecording& run) {
  // Binary mode matters: on platforms that translate line ends, text mode would change the length
  // and the digest.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogIgnored(path, "it cannot be opened");
    return false;
  }
  std::ostringstream bytes;
  // An empty file puts nothing into the stream, and Decode then refuses the empty string as too
  // short.
  bytes << in.rdbuf();
  std::string error;
  if (!Decode(bytes.str(), run, error)) {
    LogIgnored(path, error);
    return false;
  }
  return true;
}

std::string ReplayFile::GhostName(int mode, int level) {
  return "replays/ghost_" + std::to_string(mode) + "_" + std::to_string(level) + ".rpl";
}
