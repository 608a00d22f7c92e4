// A cost and its baseline timed in turn within one benchmark, and the closing table of their ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

// What one pair reports: the fastest sample of each side, as nanoseconds per call.
struct PairResult {
  std::string cost;
  std::string baseline;
  double measuredNs = 0;
  double baselineNs = 0;
  double budget = 0;  // the highest ratio allowed; 0 when the ratio is reported only
};

// Records one run of a pair for the closing table; also sets the run's counters.
void Bench_RecordPair(benchmark::State& state, const PairResult& result);

// Prints, after all benchmarks have run, every pair with its ratio and its verdict: the fastest
// samples over all repetitions, and the spread of the ratio over the repetitions.
void Bench_PrintSummary();

// Times measured and baseline alternately, callsPerSample calls of each per sample, on every
// benchmark iteration, the order swapped each time so that neither side always runs on caches
// the other has warmed. The fastest sample of each side is kept: other work on the machine only
// ever adds time, so the fastest samples are the ones it disturbed least, and both are taken in
// the same stretch of the same run. A pair's benchmark sets its Iterations, so that no short
// trial run of Google Benchmark's own adds a ratio of a few samples.
template <class Measured, class Baseline>
void Bench_Pair(benchmark::State& state, PairResult result, Measured&& measured, Baseline&& baseline,
                int callsPerSample = 1) {
  using Clock = std::chrono::steady_clock;
  Clock::duration fastestMeasured = Clock::duration::max();
  Clock::duration fastestBaseline = Clock::duration::max();
  auto timeCalls = [callsPerSample](auto& operation, Clock::duration& fastest) {
    const Clock::time_point start = Clock::now();
    for (int call = 0; call < callsPerSample; ++call) operation();
    fastest = std::min(fastest, Clock::now() - start);
  };
  bool measuredFirst = true;
  for (auto _ : state) {
    if (measuredFirst) {
      timeCalls(measured, fastestMeasured);
      timeCalls(baseline, fastestBaseline);
    } else {
      timeCalls(baseline, fastestBaseline);
      timeCalls(measured, fastestMeasured);
    }
    measuredFirst = !measuredFirst;
  }
  const auto perCall = [callsPerSample](Clock::duration sample) {
    return std::chrono::duration<double, std::nano>(sample).count() / callsPerSample;
  };
  result.measuredNs = perCall(fastestMeasured);
  result.baselineNs = perCall(fastestBaseline);
  Bench_RecordPair(state, result);
}
