// Cost of the frame loop: 10,000 objects whose component does a little work in OnFrame, ticked
// through World::Tick, beside a plain loop of virtual calls over the same components.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

class Spinner : public platform::Component {
  STUNT_COMPONENT(Spinner, platform::Component)
  void OnFrame() override { angle += 0.5f; }
  float angle = 0;
};
STUNT_REGISTER_COMPONENT(Spinner, "BenchSpinner")

constexpr int kObjects = 10000;

struct Fixture {
  Fixture() : world(STUNT_CONTENT_DIR) {
    platform::Log::SetConsole(false);
    for (int i = 0; i < kObjects; ++i) {
      components.push_back(world.CreateObject("Spinner")->AddComponent<Spinner>());
    }
    world.Tick(1.0f / 60.0f);  // runs the OnStart calls
  }
  platform::World world;
  std::vector<platform::Component*> components;
};

void BM_WorldTick(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.world.Tick(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WorldTick);

void BM_PlainVirtualLoop(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    for (platform::Component* c : f.components) c->OnFrame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace
