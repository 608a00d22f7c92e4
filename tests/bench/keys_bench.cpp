// Costs of the key read beside the one yield it is allowed: an empty read, and a key pressed,
// released and read back.
#include <benchmark/benchmark.h>

#include <SDL/SDL_keysym.h>

#include <chrono>

#include "input/keys.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both in turn on every iteration; the fastest of each is compared.
template <class Measured>
void CompareWithYield(benchmark::State& state, Measured measured) {
  Keys_Reset();
  Clock::duration fastestMeasured = Clock::duration::max();
  Clock::duration fastestYield = Clock::duration::max();
  for (auto _ : state) {
    const auto start = Clock::now();
    measured();
    const auto middle = Clock::now();
    Platform_Yield();
    const auto end = Clock::now();
    fastestMeasured = std::min(fastestMeasured, middle - start);
    fastestYield = std::min(fastestYield, end - middle);
  }
  state.counters["measuredNs"] = std::chrono::duration<double, std::nano>(fastestMeasured).count();
  state.counters["yieldNs"] = std::chrono::duration<double, std::nano>(fastestYield).count();
  state.counters["ratio"] = std::chrono::duration<double>(fastestMeasured) / std::chrono::duration<double>(fastestYield);
}

void BM_EmptyReadKeyToYield(benchmark::State& state) {
  CompareWithYield(state, [] { benchmark::DoNotOptimize(Keys_ReadKey()); });
}
BENCHMARK(BM_EmptyReadKeyToYield)->MinTime(0.2);

void BM_KeyPressedReleasedAndReadToYield(benchmark::State& state) {
  CompareWithYield(state, [] {
    Keys_OnKeyDownEvent('a', 'a');
    Keys_OnKeyUpEvent('a');
    benchmark::DoNotOptimize(Keys_ReadKey());
  });
}
BENCHMARK(BM_KeyPressedReleasedAndReadToYield)->MinTime(0.2);

}  // namespace
