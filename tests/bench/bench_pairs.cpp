// The benchmark program's entry: runs every pair, then prints each cost beside its baseline with their ratio.
#include "bench_pairs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Used by main only when the command line lacks the option, so a given value takes precedence.
constexpr const char* kDefaultRepetitions = "--benchmark_repetitions=3";
constexpr const char* kDefaultAggregatesOnly = "--benchmark_report_aggregates_only=true";

struct PairRuns {
  PairResult fastest;          // the fastest of each side over all runs
  std::vector<double> ratios;  // one per run
};

// Built on first use and kept in order of first recording, which is also the order of the table's
// rows.
std::vector<PairRuns>& Pairs() {
  static std::vector<PairRuns> pairs;
  return pairs;
}

// The unit follows the size: 1500 ns gives "1.50 us", 2500000 ns gives "2.50 ms".
std::string Duration(double ns) {
  char text[32];
  if (ns >= 1e6)
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  else if (ns >= 1e3)
    std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
  else
    std::snprintf(text, sizeof text, "%.1f ns", ns);
  return text;
}

// Compares only the start of each argument, so "--benchmark_repetitions" also finds
// "--benchmark_repetitions=10".
bool HasOption(int argc, char** argv, const char* name) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], name, std::strlen(name)) == 0) return true;
  return false;
}

}  // namespace

void Bench_RecordPair(benchmark::State& state, const PairResult& result) {
  const double ratio = result.measuredNs / result.baselineNs;
  state.counters["measuredNs"] = result.measuredNs;
  state.counters["baselineNs"] = result.baselineNs;
  state.counters["ratio"] = ratio;
  if (result.budget > 0) {
    state.counters["budget"] = result.budget;
    state.SetLabel(ratio <= result.budget ? "within budget" : "OVER BUDGET");
  }
  std::vector<PairRuns>& pairs = Pairs();
  // The cost text is the key: repetitions of a pair meet in one entry, so different pairs need
  // different texts.
  auto same = [&](const PairRuns& runs) { return runs.fastest.cost == result.cost; };
  auto found = std::find_if(pairs.begin(), pairs.end(), same);
  if (found == pairs.end()) {
    pairs.push_back({result, {}});
    // push_back may move the elements, so the iterator is taken afresh.
    found = pairs.end() - 1;
  }
  // Each side keeps its own minimum, perhaps from different runs: 100/50 and 90/60 leave 90 and
  // 50, a ratio of 1.8 between the runs' 2.0 and 1.5.
  found->fastest.measuredNs = std::min(found->fastest.measuredNs, result.measuredNs);
  found->fastest.baselineNs = std::min(found->fastest.baselineNs, result.baselineNs);
  found->ratios.push_back(ratio);
}

void Bench_PrintSummary() {
  std::printf(
      "\nEach cost beside its baseline: the fastest of the interleaved samples of each side; the ratio is\n"
      "theirs, and in brackets its lowest and highest over the repetitions.\n\n");
  std::printf("%-44s %11s   %-44s %11s   %-18s %s\n", "cost", "time", "baseline", "time", "ratio", "budget");
  for (const PairRuns& runs : Pairs()) {
    const PairResult& fastest = runs.fastest;
    const double ratio = fastest.measuredNs / fastest.baselineNs;
    // Neither iterator is the end: Bench_RecordPair adds a ratio to each entry it makes.
    const auto [lowest, highest] = std::minmax_element(runs.ratios.begin(), runs.ratios.end());
    char ratioText[32];
    std::snprintf(ratioText, sizeof ratioText, "%.2f (%.2f-%.2f)", ratio, *lowest, *highest);
    std::string budgetText = "-";
    if (fastest.budget > 0) {
      char text[48];
      // The verdict rests on the combined ratio, so a pair can be met although one of its runs was
      // labelled over budget.
      std::snprintf(text, sizeof text, "%.2f %s", fastest.budget, ratio <= fastest.budget ? "met" : "MISSED");
      budgetText = text;
    }
    std::printf("%-44s %11s   %-44s %11s   %-18s %s\n", fastest.cost.c_str(), Duration(fastest.measuredNs).c_str(),
                fastest.baseline.c_str(), Duration(fastest.baselineNs).c_str(), ratioText, budgetText.c_str());
  }
}

int main(int argc, char** argv) {
  // Three repetitions unless the command line says otherwise, so that the spread of each ratio shows.
  std::vector<char*> arguments(argv, argv + argc);
  if (!HasOption(argc, argv, "--benchmark_repetitions")) {
    arguments.push_back(const_cast<char*>(kDefaultRepetitions));
    // Reached only with the default repetitions; whoever sets the count also decides on the
    // aggregates.
    if (!HasOption(argc, argv, "--benchmark_report_aggregates_only"))
      arguments.push_back(const_cast<char*>(kDefaultAggregatesOnly));
  }
  int count = static_cast<int>(arguments.size());
  // Removes the options it recognises and lowers count, so whatever is left ends the program with
  // 1 before a benchmark runs.
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Has to follow the runs, which fill the table; benchmarks filtered out have no row.
  Bench_PrintSummary();
  return 0;
}
