// The level frame against bare Bullet. Each real level scene (career 60, race 10, the endless
// road with its traffic) plays 90 s of game time on the autopilot; after every frame a plain
// Bullet copy of the level's physics world (BareBulletMirror) takes over the same state and
// takes the same steps. Reported per level: mean, p99 and longest frame CPU time (logic and
// physics), the bare world's for the same frames, and the ratios of the whole frame and of our
// physics step alone to bare Bullet, and the most traffic cars on the road and in its pools.
// The heaviest frame is named (max_frame) with the bare copy's time on the same steps
// (bare_at_max_ms), and the bare copy's own heaviest (bare_max_frame).
// A world of 3,000 static colliders with a car and boxes moving among them shows the physics
// layer's cost where most colliders never move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BareBulletMirror.h"
#include "LevelBenchmark.h"
#include "endless/HR_TrafficCar.h"
#include "endless/HR_TrafficPooling.h"
#include "platform/core/CpuClock.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/PhysicsWarmup.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

constexpr double kSeconds = 90;
constexpr int kFrames = static_cast<int>(kSeconds * 60);
/// The endless road is stepped with at least this many traffic cars in its traffic pool.
constexpr int kEndlessTraffic = 30;

/// Adds copies of the traffic pool's templates before the timed frames (the game's scene keeps
/// fewer), so the road carries at least kEndlessTraffic cars; the pool places them ahead.
void DensenTraffic() {
  HR_TrafficPooling* pool = HR_TrafficPooling::Instance();
  if (!pool || pool->trafficCars.empty()) return;
  const int have = static_cast<int>(pool->cars().size());
  const int templates = static_cast<int>(pool->trafficCars.size());
  const int extra = (kEndlessTraffic - have + templates - 1) / templates;
  if (extra <= 0) return;
  std::vector<TrafficCars> entries = pool->trafficCars;
  for (TrafficCars& entry : pool->trafficCars) entry.frequence = extra;
  pool->CreateTraffic();
  pool->trafficCars = std::move(entries);
}

/// Frame times of our world and of the bare copy, frame by frame, with the frame numbers.
struct Timings {
  std::vector<double> ours, oursPhysics, bare;
  std::vector<int64_t> frames;
  void Add(int64_t frame, double spent, double inPhysics, double bareSpent) {
    frames.push_back(frame);
    ours.push_back(spent);
    oursPhysics.push_back(inPhysics);
    bare.push_back(bareSpent);
  }
  void Report(benchmark::State& state) const {
    // Our heaviest frame, and what the bare copy spent on the same steps: a heavy frame of
    // Bullet's own work is heavy in both.
    if (!ours.empty()) {
      const size_t heaviest = size_t(std::max_element(ours.begin(), ours.end()) - ours.begin());
      const size_t bareHeaviest = size_t(std::max_element(bare.begin(), bare.end()) - bare.begin());
      state.counters["max_frame"] = double(frames[heaviest]);
      state.counters["bare_at_max_ms"] = bare[heaviest] * 1e3;
      state.counters["bare_max_frame"] = double(frames[bareHeaviest]);
    }
    const app::FrameTimes o = app::FrameTimes::Of(ours);
    const app::FrameTimes p = app::FrameTimes::Of(oursPhysics);
    const app::FrameTimes b = app::FrameTimes::Of(bare);
    state.SetIterationTime(o.total);
    state.counters["mean_ms"] = o.mean * 1e3;
    state.counters["p99_ms"] = o.p99 * 1e3;
    state.counters["max_ms"] = o.max * 1e3;
    state.counters["bare_mean_ms"] = b.mean * 1e3;
    state.counters["bare_p99_ms"] = b.p99 * 1e3;
    state.counters["bare_max_ms"] = b.max * 1e3;
    state.counters["frame_x_bare"] = b.total > 0 ? o.total / b.total : 0;
    state.counters["physics_x_bare"] = b.total > 0 ? p.total / b.total : 0;
  }
};

/// Steps the bare copy as many times as our world stepped in the frame just run.
double StepBare(BareBulletMirror& bare, uint64_t steps, float dt) {
  bare.SyncFromOurs();  // untimed: the copy takes over our state
  const double start = platform::ThreadCpuSeconds();
  for (uint64_t i = 0; i < steps; ++i) bare.Step(dt);
  return platform::ThreadCpuSeconds() - start;
}

void BM_LevelFrame(benchmark::State& state, const char* level) {
  platform::Log::SetConsole(false);
  std::string scene, error;
  int number = 1;
  if (!app::LevelBenchmark::ParseLevel(level, scene, number, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    app::LevelBenchmark run(scene, number);
    if (!run.Start(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    DensenTraffic();
    auto& physics = run.world().System<platform::PhysicsSystem>();
    auto& engine = physics.engine();
    const float dt = run.world().time().fixedStep();
    BareBulletMirror bare(engine);
    // Building the copy pushed out what the level's load warmed up.
    platform::physics_internal::WarmUpWorldData(engine.bullet());
    platform::physics_internal::WarmUpPhysicsCode();
    Timings t;
    int vehicles = 0, objects = 0, traffic = 0, trafficPooled = 0;
    for (int i = 0; i < kFrames; ++i) {
      const uint64_t steps = engine.stepCount();
      const double physicsBefore = physics.stepSeconds();
      const double spent = run.Frame();
      const double inPhysics = physics.stepSeconds() - physicsBefore;
      const double bareSpent = StepBare(bare, engine.stepCount() - steps, dt);
      if (run.loadedScene()) continue;  // the level starting again is not a level frame
      t.Add(run.world().time().frameCount(), spent, inPhysics, bareSpent);
      vehicles = std::max(vehicles, bare.vehicles());
      objects = std::max(objects, bare.objects());
      if (i % 60 == 0) {  // untimed: the endless road's traffic on the road and in its pools
        traffic = std::max(traffic, static_cast<int>(run.world().FindAll<HR_TrafficCar>().size()));
        trafficPooled = std::max(trafficPooled,
                                 static_cast<int>(run.world().FindAll<HR_TrafficCar>(true).size()));
      }
    }
    t.Report(state);
    state.counters["vehicles"] = vehicles;
    state.counters["objects"] = objects;
    state.counters["restarts"] = run.restarts();
    state.counters["traffic_cars"] = traffic;
    state.counters["traffic_pooled"] = trafficPooled;
  }
}
BENCHMARK_CAPTURE(BM_LevelFrame, career_60, "CarrerLevel:60")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrame, race_10, "MultiPlayerLevel:10")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrame, endless, "Endless Mode")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// 3,000 static boxes on a 60 x 50 grid, 30 dynamic boxes falling among them and one box
/// pushed along the ground: the physics step where nearly every collider stands still.
void BM_StaticColliders(benchmark::State& state) {
  platform::Log::SetConsole(false);
  constexpr int kStatic = 3000;
  for (auto _ : state) {
    platform::World world(STUNT_CONTENT_DIR);
    auto* ground = world.CreateObject("ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<platform::BoxCollider>()->SetSize({400, 1, 400});
    for (int i = 0; i < kStatic; ++i) {
      auto* post = world.CreateObject("post");
      post->transform().SetPosition({-150.0f + 5 * (i % 60), 1, -125.0f + 5 * (i / 60)});
      post->AddComponent<platform::BoxCollider>()->SetSize({1, 2, 1});
    }
    std::vector<platform::RigidBody*> boxes;
    for (int i = 0; i < 30; ++i) {
      auto* box = world.CreateObject("box");
      box->transform().SetPosition({-7.5f + 2.5f * (i % 6), 4.0f + i / 6, 2.5f});
      box->AddComponent<platform::BoxCollider>();
      boxes.push_back(box->AddComponent<platform::RigidBody>());
    }
    auto& physics = world.System<platform::PhysicsSystem>();
    auto& engine = physics.engine();
    const float dt = world.time().fixedStep();
    for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60);
    BareBulletMirror bare(engine);
    Timings t;
    for (int i = 0; i < kFrames; ++i) {
      // Keeps the boxes awake and moving, as the cars of a level are.
      boxes[size_t(i % 30)]->SetVelocity({i % 2 ? 2.0f : -2.0f, 3, 0});
      const uint64_t steps = engine.stepCount();
      const double physicsBefore = physics.stepSeconds();
      const double start = platform::ThreadCpuSeconds();
      world.Tick(1.0f / 60);
      const double spent = platform::ThreadCpuSeconds() - start;
      const double inPhysics = physics.stepSeconds() - physicsBefore;
      t.Add(world.time().frameCount(), spent, inPhysics,
            StepBare(bare, engine.stepCount() - steps, dt));
    }
    t.Report(state);
    state.counters["objects"] = bare.objects();
  }
}
BENCHMARK(BM_StaticColliders)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
