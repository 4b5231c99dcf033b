// Cost of starting a career level: loading the career scene (60 courses, 30 cars, the HUD and
// panels) and running frames until the chosen level is playable, the other 59 courses gone.
#include <benchmark/benchmark.h>

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace {

void BM_CareerSceneToFirstPlayableFrame(benchmark::State& state) {
  platform::Log::SetConsole(false);
  auto services = platform::Services::ForTests();
  for (auto _ : state) {
    platform::ProcessStatics::ResetAll();
    GameManager::Instance().CurrentLevel = 1;
    platform::World world(STUNT_CONTENT_DIR);
    world.SetServices(services.get());
    world.LoadScene("CarrerLevel");
    world.Tick(1.0f / 60.0f);  // load, create, start
    world.Tick(1.0f / 60.0f);  // the other levels' courses are destroyed at the end of frame 1
    benchmark::DoNotOptimize(world.Find("Course_Career_01"));
  }
}
BENCHMARK(BM_CareerSceneToFirstPlayableFrame)->Unit(benchmark::kMillisecond);

}  // namespace
