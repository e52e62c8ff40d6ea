#include "display/Clock.h"

#include <benchmark/benchmark.h>

// Reading the clock is on every tick and every frame.
static void BM_ClockNow(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(display::clock().nowMs());
}
BENCHMARK(BM_ClockNow);

BENCHMARK_MAIN();
