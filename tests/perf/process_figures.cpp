// A running program's thread shares and resident memory, from /proc.
#include "process_figures.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/process_times.h"

namespace perf {

// Turns two readings of a process's accumulated processor seconds into percentages of one core,
// and looks up its resident memory. The shares come from the difference between the readings
// divided by the time that really passed, so 0.5 s of work in 10 s is 5 %.
ThreadShares MeasureThreadShares(int processId, std::chrono::steady_clock::duration interval,
                                 const std::function<void()>& meanwhile) {
  using Clock = std::chrono::steady_clock;
  const std::vector<process_times::ThreadTime> before = process_times::ThreadTimes(processId);
  const std::optional<double> processBefore = process_times::ProcessSeconds(processId);
  const Clock::time_point start = Clock::now();
  if (meanwhile) meanwhile();
  // The deadline counts from start, so time spent in meanwhile is not added to the interval; if
  // meanwhile overran it, this returns at once and seconds comes out longer.
  std::this_thread::sleep_until(start + interval);
  const std::vector<process_times::ThreadTime> after = process_times::ThreadTimes(processId);
  const std::optional<double> processAfter = process_times::ProcessSeconds(processId);
  ThreadShares shares;
  shares.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!processBefore || !processAfter) throw std::runtime_error("the process was not found in /proc");
  shares.processPercent = 100 * (*processAfter - *processBefore) / shares.seconds;
  // Threads are matched by id, so one that began or ended during the interval gets no entry.
  for (const process_times::ThreadTime& end : after) {
    for (const process_times::ThreadTime& begin : before) {
      if (begin.threadId == end.threadId) {
        shares.percents.emplace_back(end.threadId, 100 * (end.seconds - begin.seconds) / shares.seconds);
      }
    }
  }
  return shares;
}

std::optional<long long> Process_ResidentKilobytes(int processId) {
  std::ifstream status("/proc/" + std::to_string(processId) + "/status");
  for (std::string line; std::getline(status, line);) {
    // Only a line that begins with the label matches; stoll skips the blanks after its six
    // characters and stops before the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  }
  return std::nullopt;
}

}  // namespace perf
