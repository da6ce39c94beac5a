// One dispatch on the event bus to 10 listeners, with the allocations it makes.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "core/MessageManager.h"

namespace {

struct Listener {
  int hits = 0;
  void On(const game::MsgArgs& args) { hits += static_cast<int>(args.size()); }
};

void BM_BusDispatchTo10(benchmark::State& state) {
  auto* bus = game::MessageManager::Inst();
  // Sized up front because each callback binds to an element's address, which a reallocation would
  // invalidate.
  std::vector<Listener> listeners(10);
  for (auto& l : listeners)
    bus->AddListener(game::EventMsgID::EVENT_GAME_REFREUSERDATA,
                     game::MsgCallback::Bind<&Listener::On>(&l));
  // Built before the first reading, so its construction is not charged to the dispatches.
  const game::MsgArgs args{1.5f};
  size_t before = alloc_counter::Total();
  for (auto _ : state) bus->DispatchMsg(game::EventMsgID::EVENT_GAME_REFREUSERDATA, args);
  // The right side of the assignment is evaluated first, so the total is read before the counters
  // map allocates its entry.
  state.counters["allocs/dispatch"] =
      benchmark::Counter(static_cast<double>(alloc_counter::Total() - before) /
                         static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(listeners[9].hits);
}
BENCHMARK(BM_BusDispatchTo10);

}  // namespace

BENCHMARK_MAIN();
