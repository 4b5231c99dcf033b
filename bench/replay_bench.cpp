// Cost of recording a run: the frame of career level 3 on the real content, its car on the
// course's autopilot, with the replay recorder sampling the car and with the recorder off.
// The two should not differ beyond noise: recording only copies a pose into a buffer made
// when the scene loads.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"
#include "replay/ReplayRecorder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// Frames timed: 20 s of the run, all before the finish.
constexpr int kFrames = 1200;

void BM_CareerLevelFrame(benchmark::State& state) {
  const bool recording = state.range(0) != 0;
  platform::Log::SetConsole(false);
  auto services = platform::Services::ForTests();
  platform::ProcessStatics::ResetAll();
  GameManager::Instance().CurrentLevel = 3;
  platform::World world(STUNT_CONTENT_DIR);
  world.SetServices(services.get());
  world.SetWaitForBackgroundLoads(true);
  world.LoadScene("CarrerLevel");
  world.Tick(kFrame);
  world.Tick(kFrame);
  auto* pilot = world.FindFirst<platform::Autopilot>();
  platform::GameObject* car = world.FindWithTag("Player");
  if (!pilot || !car || !pilot->Engage(car->GetComponent<platform::CarController>())) {
    state.SkipWithError("no autopilot for the career car");
    return;
  }
  ReplayRecorder* recorder = ReplayRecorder::instance.Get();
  if (!recorder) {
    state.SkipWithError("the career scene has no replay recorder");
    return;
  }
  if (!recording) recorder->SwitchOff();
  // Through the countdown: from here the car drives and, when on, the run is being recorded.
  for (int i = 0; i < 5 * 60; ++i) world.Tick(kFrame);
  for (auto _ : state) world.Tick(kFrame);
  state.counters["samples"] = recorder->run().sampleCount();
  state.SetLabel(recording ? "recording on" : "recording off");
}
BENCHMARK(BM_CareerLevelFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
