// A running program's processor time, as /proc tells it: the whole process's, and each thread's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace process_times {

// User and system time of the whole process so far, its ended threads' too; nullopt when it is gone.
std::optional<double> ProcessSeconds(int processId);

struct ThreadTime {
  int threadId = 0;
  double seconds = 0;  // on a processor so far, to the nanosecond
};

// Every thread of the process, in the order of their ids; empty when the process is gone.
std::vector<ThreadTime> ThreadTimes(int processId);

// The processes below ancestor (its children, theirs, and so on) whose command line holds fragment:
// the renderers of a browser the test started, a program that Wine started for it.
std::vector<int> Descendants(int ancestor, const std::string& fragment);

}  // namespace process_times
