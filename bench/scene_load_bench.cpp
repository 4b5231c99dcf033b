// Cost of starting a career level: loading the career scene (60 courses, 30 cars, the HUD and
// panels) and running frames until the chosen level is playable, the other 59 courses gone.
// And each menu scene: a fresh world loading it and running its first frame.
//
// The Google Benchmark cases repeat the load in one process, so from their second iteration
// every content file, clip and model is already kept by the process. The first load of a
// process is measured by `scene_load_bench --first SCENE [N]` (CarrerLevel, MainMenu, ...):
// the process reads the build table, then N times builds a world, loads SCENE and runs its
// first frames, and prints the thread CPU time and page faults of each; `scripts/first-load`
// runs it in fresh processes and prints the medians.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/GameManager.h"
#include "platform/core/BuildTable.h"
#include "platform/core/CpuClock.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace {

/// Loads `scene` into a fresh world and runs the frames until it is playable: one for a menu,
/// two for a level (its other courses go at the end of the first). The world is handed back,
/// so that a caller can leave its teardown out of what it measures.
std::unique_ptr<platform::World> LoadOnce(platform::Services& services, const std::string& scene) {
  platform::ProcessStatics::ResetAll();
  const bool level = scene == "CarrerLevel";
  if (level) GameManager::Instance().CurrentLevel = 1;
  auto world = std::make_unique<platform::World>(STUNT_CONTENT_DIR);
  world->SetServices(&services);
  world->LoadScene(scene);
  world->Tick(1.0f / 60.0f);  // load, create, start, first frame
  if (level) world->Tick(1.0f / 60.0f);
  benchmark::DoNotOptimize(world->activeScene().objects().size());
  return world;
}

void BM_CareerSceneToFirstPlayableFrame(benchmark::State& state) {
  platform::Log::SetConsole(false);
  auto services = platform::Services::ForTests();
  for (auto _ : state) LoadOnce(*services, "CarrerLevel");
}
BENCHMARK(BM_CareerSceneToFirstPlayableFrame)->Unit(benchmark::kMillisecond);

void BM_MenuSceneRepeated(benchmark::State& state, const char* scene) {
  platform::Log::SetConsole(false);
  auto services = platform::Services::ForTests();
  for (auto _ : state) LoadOnce(*services, scene);
}
BENCHMARK_CAPTURE(BM_MenuSceneRepeated, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuSceneRepeated, LevelSelection, "LevelSelection")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuSceneRepeated, PlayerSelection, "PlayerSelection")
    ->Unit(benchmark::kMillisecond);

/// Page faults of the calling thread so far: fresh memory a load touches.
long ThreadPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

/// The first `loads` loads of a process, each printed as "SCENE load K: N ms" (thread CPU
/// time, from the load's request to its first playable frame; the world's teardown after it
/// is not counted): load 1 is the cold one, the others find the process's content kept.
int FirstLoads(const std::string& scene, int loads) {
  platform::Log::SetConsole(false);
  auto services = platform::Services::ForTests();
  platform::BuildTable table;  // what the process reads at start-up
  table.Load(std::string(STUNT_CONTENT_DIR) + "/build.json");
  if (table.IndexOf(scene) < 0) {
    std::fprintf(stderr, "no scene %s in the build table\n", scene.c_str());
    return 2;
  }
  for (int k = 1; k <= loads; ++k) {
    const long faults = ThreadPageFaults();
    const double start = platform::ThreadCpuSeconds();
    std::unique_ptr<platform::World> world = LoadOnce(*services, scene);
    const double seconds = platform::ThreadCpuSeconds() - start;
    const long touched = ThreadPageFaults() - faults;
    world.reset();
    std::printf("%s load %d: %.2f ms, %ld page faults\n", scene.c_str(), k, seconds * 1e3, touched);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--first") == 0) {
    return FirstLoads(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : 1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
