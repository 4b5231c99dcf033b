// Per-frame costs of the UI and effects systems: tween stepping, particle simulation and
// pointer hit tests over a canvas of buttons.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace platform;

// The loop calls the tween system directly instead of ticking the world, so only tween stepping is
// timed. Items are iterations times n, which makes the reported rate tweens per second.
void BM_Tweens(benchmark::State& state) {
  Log::SetConsole(false);
  World world;
  TweenSystem& tweens = world.System<TweenSystem>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* go = world.CreateObject("T");
    // Endless looping keeps the workload constant: a one-second tween played once would be
    // finished after 60 timed frames.
    tweens.Move(go->transform(), {10, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) tweens.OnFrame(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Tweens)->Arg(100)->Arg(1000);

void BM_Particles(benchmark::State& state) {
  Log::SetConsole(false);
  World world;
  auto* ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
  ps->maxParticles = 2000;
  ps->emissionRate = 2000;
  ps->startLifetime = 1;
  ps->OnCreate();
  ps->Play();
  // One second of warm-up, equal to the particle lifetime, so timing starts near the steady count:
  // 2000 per second for 1 s gives 2000, also the cap.
  for (int i = 0; i < 60; ++i) world.Tick(1 / 60.0f);
  for (auto _ : state) world.Tick(1 / 60.0f);
  state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_Particles);

void BM_HitTest(benchmark::State& state) {
  Log::SetConsole(false);
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 200; ++i) {
    GameObject* go = world.CreateObject("B", &canvas->transform());
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    // Integer division gives the row: 20 columns by 10 rows, 60 apart, so i = 110 is centred on
    // (630, 330).
    r->anchoredPosition = {float(i % 20) * 60 + 30, float(i / 20) * 60 + 30};
    r->sizeDelta = {50, 50};
    go->AddComponent<Image>();
    go->AddComponent<Button>();
  }
  UiSystem& ui = world.System<UiSystem>();
  // With a centred pivot, button 110 spans 605 to 655 by 305 to 355, so this point hits it.
  for (auto _ : state) benchmark::DoNotOptimize(ui.HitTest({615, 315}));
}
BENCHMARK(BM_HitTest);

}  // namespace
