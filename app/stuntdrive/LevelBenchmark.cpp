// LevelBenchmark: launching a level, timing its frames and telling the figures.
#include "LevelBenchmark.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "platform/core/CpuClock.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace app {
namespace {

// Runs one level under the autopilot at a fixed 60 frames per second and measures the CPU time
// each frame costs. Start launches the scene and ticks until the autopilot has the car, and it
// must succeed before Run. Run then repeats Frame, which ticks the session, keeps the autopilot on
// and asks for a reload when the drive ends. Frames that loaded a scene are kept apart from
// driving frames, so restarts do not distort the mean and percentile. The session lives on a
// temporary data folder that is deleted with the benchmark.
constexpr int kFramesPerSecond = 60;
/// How long a level may take to hand the car to the autopilot.
constexpr int kStartFrames = 10 * kFramesPerSecond;
/// Frames without driving, after it drove, that end a run (an endless run out of fuel).
constexpr int kIdleFrames = 2 * kFramesPerSecond;
/// The heaviest frames a report names.
constexpr size_t kHeaviestFrames = 5;

double Ms(double seconds) {
  return seconds * 1000.0;
}

}  // namespace

// Takes the vector by value because it has to sort it: the percentile and the maximum are both
// read by position.
FrameTimes FrameTimes::Of(std::vector<double> seconds) {
  FrameTimes s;
  s.frames = static_cast<int>(seconds.size());
  // Without this return the mean would divide by zero and back() would read an empty vector.
  if (seconds.empty()) return s;
  std::sort(seconds.begin(), seconds.end());
  for (double v : seconds) s.total += v;
  s.mean = s.total / static_cast<double>(seconds.size());
  // Nearest-rank percentile: 150 frames give 148.5, rounded up to rank 149, so index 148. The
  // clamp keeps the rank between 1 and the size before 1 is subtracted.
  const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(seconds.size())));
  s.p99 = seconds[std::clamp<size_t>(rank, 1, seconds.size()) - 1];
  s.max = seconds.back();
  return s;
}

bool LevelBenchmark::ParseLevel(std::string_view text, std::string& scene, int& level,
                                std::string& error) {
  // The last colon splits the text, so "CarrerLevel:60" gives that scene and level 60. Without a
  // colon substr takes the whole text and the level stays 1.
  const size_t colon = text.rfind(':');
  scene = std::string(text.substr(0, colon));
  level = 1;
  if (colon != std::string_view::npos) {
    const std::string number(text.substr(colon + 1));
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    // An empty number needs its own test, because strtol stops at the terminator there too. "60x"
    // fails on the leftover character, and a value too big for long comes back as the largest long
    // and fails the upper limit.
    if (number.empty() || *end != '\0' || n < 1 || n > 1000) {
      error = "the level after ':' must be a number from 1, not '" + number + "'";
      return false;
    }
    level = static_cast<int>(n);
  }
  // Catches empty text as well as input such as ":5".
  if (scene.empty()) {
    error = "name a level scene, such as CarrerLevel:60 or \"Endless Mode\"";
    return false;
  }
  return true;
}

LevelBenchmark::LevelBenchmark(std::string scene, int level, uint32_t seed)
    : scene_(std::move(scene)) {
  std::string folder =
      (std::filesystem::temp_directory_path() / "stuntdrive-bench-XXXXXX").string();
  // mkdtemp fills in the X characters in place. On failure dataDir_ stays empty, which Start and
  // the destructor both test.
  if (mkdtemp(folder.data())) dataDir_ = folder;
  GameSession::Settings settings;
  settings.dataDir = dataDir_;
  settings.level = level;
  // The wall clock and an entropy-seeded random source would make every run a different one.
  settings.fakeClock = true;
  settings.seed = seed;
  session_ = std::make_unique<GameSession>(settings);
}

LevelBenchmark::~LevelBenchmark() {
  // The session is closed before its data folder is deleted, so no running game is still using the
  // files.
  session_.reset();
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

bool LevelBenchmark::Start(std::string& error) {
  if (dataDir_.empty()) {
    error = "no temporary data folder could be made";
    return false;
  }
  if (!session_->Launch(scene_)) {
    error = "the scene '" + scene_ + "' cannot be started (see the log)";
    return false;
  }
  // Up to 600 frames, ten seconds of game time. It returns as soon as the car is driven, so
  // loading and waiting stay out of Run's figures; the warm-up time is dropped here on purpose.
  for (int i = 0; i < kStartFrames; ++i) {
    session_->Tick();
    autopilot_.KeepDriving(world());
    WarmUpAfterLoad();
    if (autopilot_.driving()) return true;
  }
  error = "the autopilot did not take the car in '" + scene_ + "'";
  return false;
}

// Only the tick is inside the timed span; steering the autopilot and asking for restarts are not
// charged to the frame.
double LevelBenchmark::Frame() {
  const uint32_t scenes = world().scenesActivated();
  const double start = platform::ThreadCpuSeconds();
  session_->Tick();
  const double spent = platform::ThreadCpuSeconds() - start;
  // A changed scene count shows that this tick activated a scene, and Run uses loaded_ to sort the
  // time into the right list.
  loaded_ = world().scenesActivated() != scenes;
  if (loaded_) restartAsked_ = false;
  autopilot_.KeepDriving(world());
  // restartAsked_ stays set until the new scene is active, so a reload that takes several frames
  // is requested and counted once.
  if (!restartAsked_ && (autopilot_.finished() || idleFrames_ > kIdleFrames)) {
    world().ReloadActiveScene();
    restartAsked_ = true;
    ++restarts_;
  }
  // Waiting for a requested reload does not count as idling, so the new scene starts with a count
  // of zero.
  idleFrames_ = autopilot_.driving() || restartAsked_ ? 0 : idleFrames_ + 1;
  // The warm-up after a load is part of the load: its time goes with the frame that loaded.
  return loaded_ ? spent + WarmUpAfterLoad() : spent;
}

// Returns 0 when there is no physics system or no warm-up was due, so it can be called after any
// frame.
double LevelBenchmark::WarmUpAfterLoad() {
  auto* physics = world().GetSystem<platform::PhysicsSystem>();
  if (!physics) return 0;
  const double start = platform::ThreadCpuSeconds();
  return physics->WarmUpAfterSceneLoad() ? platform::ThreadCpuSeconds() - start : 0;
}

LevelBenchmark::Report LevelBenchmark::Run(double seconds) {
  // The fraction is cut off: 2.51 seconds give 150 frames, not 151.
  const int frames = static_cast<int>(seconds * kFramesPerSecond);
  std::vector<double> driving, loads;
  driving.reserve(static_cast<size_t>(frames));
  const auto* physics = world().GetSystem<platform::PhysicsSystem>();
  // The physics and game clocks were already running during Start, so only the differences over
  // this run are reported.
  const double physicsBefore = physics ? physics->stepSeconds() : 0;
  const double gameBefore = world().time().gameTime();
  const auto wallStart = std::chrono::steady_clock::now();
  Report r;
  r.heaviest.reserve(kHeaviestFrames + 1);
  for (int i = 0; i < frames; ++i) {
    const double spent = Frame();
    (loaded_ ? loads : driving).push_back(spent);
    if (loaded_) continue;
    auto heavier = [](const auto& a, const auto& b) { return a.second > b.second; };
    const std::pair<int64_t, double> frame{world().time().frameCount(), spent};
    // The list stays sorted with the heaviest first. With 9, 7, 5, 4, 3 and a new 6 it becomes 9,
    // 7, 6, 5, 4, 3 and then loses the 3; the extra reserved place holds that sixth entry.
    r.heaviest.insert(std::upper_bound(r.heaviest.begin(), r.heaviest.end(), frame, heavier),
                      frame);
    if (r.heaviest.size() > kHeaviestFrames) r.heaviest.pop_back();
  }
  r.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  r.gameSeconds = world().time().gameTime() - gameBefore;
  r.physicsSeconds = physics ? physics->stepSeconds() - physicsBefore : 0;
  // Counts reloads asked for, so one requested on the last frame is included here though it has no
  // entry in loads.
  r.restarts = restarts_;
  if (const platform::GameObject* car = world().FindWithTag("Player")) {
    r.hasCar = true;
    r.car = car->transform().position();
  }
  r.frames = FrameTimes::Of(std::move(driving));
  r.loads = FrameTimes::Of(std::move(loads));
  return r;
}

void LevelBenchmark::Print(std::FILE* out, std::string_view level, const Report& r) {
  // Physics time was gathered over loading frames too, so its share is taken of both totals
  // together.
  const double all = r.frames.total + r.loads.total;
  std::fprintf(out, "benchmark %.*s: %d frames in %.1f s of game time\n", int(level.size()),
               level.data(), r.frames.frames + r.loads.frames, r.gameSeconds);
  std::fprintf(out,
               "frame CPU time: mean %.3f ms, p99 %.3f ms, max %.3f ms (physics steps %.0f%%)\n",
               Ms(r.frames.mean), Ms(r.frames.p99), Ms(r.frames.max),
               all > 0 ? 100.0 * r.physicsSeconds / all : 0.0);
  if (r.loads.frames > 0) {
    std::fprintf(out,
                 "level restarts: %d, longest start frame %.1f ms (not in the figures above)\n",
                 r.loads.frames, Ms(r.loads.max));
  }
  if (!r.heaviest.empty()) {
    std::fprintf(out, "heaviest frames:");
    for (const auto& [frame, spent] : r.heaviest)
      std::fprintf(out, " #%lld %.3f ms", static_cast<long long>(frame), Ms(spent));
    std::fprintf(out, "\n");
  }
  std::fprintf(out, "outcome: %d level restarts, ", r.restarts);
  if (r.hasCar) {
    std::fprintf(out, "the car ends at (%.2f, %.2f, %.2f)\n", r.car.x, r.car.y, r.car.z);
  } else {
    std::fprintf(out, "no car tagged Player at the end\n");
  }
  // Sixty game seconds run in two wall seconds print as 30; a zero wall time prints 0 instead of
  // dividing.
  std::fprintf(out, "speed: %.0f game seconds per wall second (%.2f s of wall time)\n",
               r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0.0, r.wallSeconds);
}

}  // namespace app
