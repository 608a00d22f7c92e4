// The text form of a number beside the one conversion it is built on, snprintf("%.6E").
#include <cstdio>
#include <string>

#include "bench_pairs.h"
#include "screen/text_output.h"

namespace {

constexpr int kCallsPerSample = 16;

// A whole number as the clock shows it, a fraction in fixed-point form, and a number in exponent form.
struct NumberCase {
  const char* name;
  float value;
};
constexpr NumberCase kNumberCases[] = {
    {"Text_FromSingle(12)", 12.0f},
    {"Text_FromSingle(1/3)", 1.0f / 3.0f},
    {"Text_FromSingle(12345678)", 12345678.0f},
};

void BM_TextFromSingleToScientificPrintf(benchmark::State& state) {
  const NumberCase& number = kNumberCases[state.range(0)];
  float value = number.value;
  Bench_Pair(
      state, {number.name, "snprintf(\"%.6E\") of the same value", 0, 0, 0},
      [&] {
        benchmark::DoNotOptimize(value);
        std::string text = Text_FromSingle(value);
        benchmark::DoNotOptimize(text.data());
      },
      [&] {
        benchmark::DoNotOptimize(value);
        char text[32];
        std::snprintf(text, sizeof text, "%.6E", static_cast<double>(value));
        benchmark::DoNotOptimize(text);
      },
      kCallsPerSample);
}
BENCHMARK(BM_TextFromSingleToScientificPrintf)
    ->DenseRange(0, std::size(kNumberCases) - 1)
    ->ArgName("case")
    ->Iterations(10000);

}  // namespace
