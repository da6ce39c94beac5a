// One frame of the full farm: the farm scene with every land at its capacity of 10 animals,
// all of them walking between the nodes of their land (growth timers, state machines,
// path-finding agents, growth bars). Goal: under 100 µs of game logic per frame and no heap
// allocation per frame in steady state; "allocs/frame" reports what a frame allocates, and
// the run fails when it is not 0.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocCounter.h"
#include "FullFarm.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

void BM_FarmFrame(benchmark::State& state) {
  platform::Debug::SetConsoleSink(false);
  platform::ManualRealClock real;
  platform::ManualWallClock wall;
  platform::EngineOptions options;
  options.realClock = &real;
  options.wallClock = &wall;
  options.assetsPath = IDLEFARM_SOURCE_ASSETS;
  options.generatedAssetsPath = "-";
  options.persistentDataPath =
      (std::filesystem::temp_directory_path() / "idlefarm-bench-farm").string();
  platform::Engine engine(options);
  bench::RegisterGameTypes();
  const int animals = bench::LoadFullFarm();
  for (int i = 0; i < 300; ++i) engine.Frame(0.02f);  // warm up: paths, lists at their size

  size_t before = alloc_counter::Total();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Frame(0.02f);
    ++frames;
  }
  size_t allocs = alloc_counter::Total() - before;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
  state.counters["animals"] = animals;
  // A frame that allocates breaks the goal, whatever its time: fail the run rather than
  // leave a counter nobody reads (one per animal meant a lookup that is not cached).
  if (allocs != 0) state.SkipWithError("a steady-state farm frame allocated on the heap");
}
BENCHMARK(BM_FarmFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
