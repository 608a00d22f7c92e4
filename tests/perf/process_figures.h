// What /proc tells of a running program: each thread's share of a core over an interval, and its
// resident memory.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace perf {

// Each thread's share of a core over an interval, in the order of their ids, and the whole process's.
struct ThreadShares {
  std::vector<std::pair<int, double>> percents;  // thread id, percent of a core
  double processPercent = 0;
  double seconds = 0;
};

// Over interval from now, while meanwhile runs (if it returns sooner, until interval has passed).
ThreadShares MeasureThreadShares(int processId, std::chrono::steady_clock::duration interval,
                                 const std::function<void()>& meanwhile = {});

// VmRSS from /proc/<pid>/status, in kilobytes.
std::optional<long long> Process_ResidentKilobytes(int processId);

}  // namespace perf
