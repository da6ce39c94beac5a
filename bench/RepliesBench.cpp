// Reading large hostile-sized replies: a withdrawal configuration of 100,000 tiers read and
// sorted (a quadratic sort once froze the main thread for ~40 s on this), and the shape check
// over a megabyte reply.
#include <benchmark/benchmark.h>

#include <string>

#include "data/records/CashReplies.h"
#include "data/records/JsonDepth.h"
#include "data/records/RecordJson.h"

namespace {

std::string Tiers(int count) {
  std::string json = R"({"commonconfig":[)";
  for (int i = 0; i < count; ++i) {
    if (i) json += ',';
    // Sorts in reverse, with many ties.
    json += R"({"id":)" + std::to_string(i) + R"(,"amount":30,"sort":)" +
            std::to_string((count - i) / 4) + "}";
  }
  return json + "]}";
}

void BM_SortTiers(benchmark::State& state) {
  const auto sheet =
      game::ParseRecord<game::TXConfigSheet>(Tiers(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    game::TXConfigSheet copy = sheet;
    copy.CompareTo();
    benchmark::DoNotOptimize(copy.commonconfig.data());
  }
}
BENCHMARK(BM_SortTiers)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ShapeCheckOfAMegabyte(benchmark::State& state) {
  const std::string reply = R"({"code":"0","msg":")" + std::string(1 << 20, 'x') + "\"}";
  for (auto _ : state) benchmark::DoNotOptimize(game::JsonShapeProblem(reply));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * reply.size());
}
BENCHMARK(BM_ShapeCheckOfAMegabyte)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
