// What /proc tells of a running program: the processor time of each of its threads and its resident memory.
#pragma once

#include <optional>
#include <vector>

namespace perf {

// One thread's processor time so far, user and system, in clock ticks.
struct ThreadTime {
  int threadId = 0;
  long long ticks = 0;
};

// Every thread of the process, from /proc/<pid>/task/<tid>/stat; empty when the process is gone.
std::vector<ThreadTime> Process_ThreadTimes(int processId);

// VmRSS from /proc/<pid>/status, in kilobytes.
std::optional<long long> Process_ResidentKilobytes(int processId);

// Clock ticks a second, as getconf CLK_TCK gives them (the unit of ThreadTime::ticks).
long long Process_ClockTicksPerSecond();

}  // namespace perf
