// One engine frame with 1,000 active components and 100 running routines.
// Goal: under 50 µs per frame and no heap allocation per frame in steady state; the
// "allocs/frame" counter reports what a frame allocates.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

using namespace platform;

namespace {

class Spinner : public Component {
 public:
  float angle = 0;
  int fixedSteps = 0;

 protected:
  // A fixed step of 1.44 degrees per call, whatever frame time the engine was given.
  void Update() override { angle += 90.f * 0.016f; }
  void FixedUpdate() override { ++fixedSteps; }
};

// Counts before suspending, so the first run already adds one. The counter is held by pointer
// across suspensions and must outlive the last resume.
Routine Ticking(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame{};
  }
}

// Suspends before counting, so only completed waits are added.
Routine Waiting(int* counter, float seconds) {
  for (;;) {
    co_await WaitForSeconds{seconds};
    ++*counter;
  }
}

void BM_EngineFrame(benchmark::State& state) {
  Debug::SetConsoleSink(false);
  Engine engine;
  const int components = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  std::vector<Spinner*> spinners;
  // Whole groups of ten only: 1000 gives 100 parents with 10 spinners each, while 1005 would still
  // give 1000 spinners.
  for (int i = 0; i < components / 10; ++i) {
    auto* parent = GameObject::Create("group");
    for (int j = 0; j < 10; ++j)
      spinners.push_back(
          GameObject::Create("spinner", parent->transform())->AddComponent<Spinner>());
  }
  int ticks = 0, waits = 0;
  for (int i = 0; i < routines; ++i) {
    Component* host = spinners[static_cast<size_t>(i) % spinners.size()];
    // Odd routines resume by frame, even ones by time. The waits run from 0.05 to 0.11 s, which
    // spreads their wake-ups over different frames; the two simulated seconds of warm-up cover
    // even the longest many times.
    if (i % 2)
      host->StartCoroutine(Ticking(&ticks));
    else
      host->StartCoroutine(Waiting(&waits, 0.05f + 0.01f * (i % 7)));
  }
  for (int i = 0; i < 120; ++i) engine.Frame(1.f / 60.f);  // warm up: every list at its size

  size_t before = alloc_counter::Total();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame(1.f / 60.f);
    ++frames;
  }
  // Read before the counters are filled in, since inserting into that map allocates too.
  size_t allocs = alloc_counter::Total() - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
  state.counters["components"] = static_cast<double>(engine.activeComponentCount());
  state.counters["routines"] = static_cast<double>(engine.waitingRoutineCount());
  benchmark::DoNotOptimize(ticks + waits);
}
BENCHMARK(BM_EngineFrame)->Args({1000, 100})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
