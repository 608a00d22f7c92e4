// Processor times from /proc: a process's from its stat line, a thread's from its scheduler statistics.
#include "support/process_times.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace process_times {

namespace {

// The fields of a process's stat line from the third on (its state), after the command name, which may
// itself hold blanks and brackets and so is skipped up to its last ')'.
std::optional<std::istringstream> StatFields(int processId) {
  std::ifstream file("/proc/" + std::to_string(processId) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  return std::istringstream(line.substr(nameEnd + 1));
}

std::string CommandLine(int processId) {
  std::ifstream file("/proc/" + std::to_string(processId) + "/cmdline");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::optional<double> ProcessSeconds(int processId) {
  std::optional<std::istringstream> fields = StatFields(processId);
  if (!fields) return std::nullopt;
  std::string field;
  for (int number = 3; number <= 13; ++number) *fields >> field;  // state ... cmajflt
  long long userTicks = 0, systemTicks = 0;
  if (!(*fields >> userTicks >> systemTicks)) return std::nullopt;
  return static_cast<double>(userTicks + systemTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<ThreadTime> ThreadTimes(int processId) {
  std::vector<ThreadTime> times;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(processId) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    // The first figure of schedstat is the time on a processor in nanoseconds.
    std::ifstream schedstat(task.path() / "schedstat");
    long long nanoseconds = 0;
    if (schedstat >> nanoseconds) {
      times.push_back({std::stoi(task.path().filename().string()), static_cast<double>(nanoseconds) / 1e9});
    }
  }
  std::sort(times.begin(), times.end(),
            [](const ThreadTime& a, const ThreadTime& b) { return a.threadId < b.threadId; });
  return times;
}

std::vector<int> Descendants(int ancestor, const std::string& fragment) {
  std::map<int, int> parents;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const int processId = std::stoi(name);
    std::optional<std::istringstream> fields = StatFields(processId);
    std::string state;
    int parent = 0;
    if (fields && *fields >> state >> parent) parents[processId] = parent;
  }
  std::vector<int> found;
  for (const auto& [processId, parent] : parents) {
    bool below = false;
    for (int up = parent; up > 1 && !below; up = parents.count(up) != 0 ? parents[up] : 0) below = up == ancestor;
    if (below && CommandLine(processId).find(fragment) != std::string::npos) found.push_back(processId);
  }
  return found;
}

}  // namespace process_times
