// The busiest moment of each level as its proving replay plays it (busiest.h): its logic ticks
// and its frames on the software renderer, headless.
#include <benchmark/benchmark.h>

#include "bench_services.h"
#include "busiest.h"

namespace {

void BM_BusiestTick(benchmark::State& state) {
  StartBenchServices();
  RunBusiest(state, false);
}

void BM_BusiestFrameSoftware(benchmark::State& state) {
  StartBenchServices();
  RunBusiest(state, true);
}

BENCHMARK(BM_BusiestTick)->Apply(ProvenLevels)->Unit(benchmark::kMicrosecond)->Iterations(90);
BENCHMARK(BM_BusiestFrameSoftware)
    ->Apply(ProvenLevels)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(90);

}  // namespace
