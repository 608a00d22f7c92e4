// The key read on an empty queue beside the one yield it is allowed.
#include "bench_pairs.h"
#include "input/keys.h"
#include "platform/platform.h"
#include "support/runtime_reset.h"

namespace {

constexpr int kCallsPerSample = 16;

void BM_EmptyReadKeyToYield(benchmark::State& state) {
  TestRuntime_Reset();
  Bench_Pair(
      state, {"Keys_ReadKey, empty queue", "a bare yield (sched_yield)", 0, 0, 0},
      [] { benchmark::DoNotOptimize(Keys_ReadKey()); }, [] { Platform_Yield(); }, kCallsPerSample);
}
BENCHMARK(BM_EmptyReadKeyToYield)->Iterations(20000);

}  // namespace
