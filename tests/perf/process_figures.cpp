// Reading a running program's thread times and resident memory from /proc.
#include "process_figures.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "harness/xserver_harness.h"

namespace perf {

namespace {

// Fields 14 and 15 of a stat line (utime, stime), counted after the command name, which may
// itself hold blanks and brackets and so is skipped up to its last ')'.
std::optional<long long> StatTicks(const std::filesystem::path& statFile) {
  std::ifstream file(statFile);
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const size_t nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 1));
  std::string field;
  for (int number = 3; number <= 13; ++number) fields >> field;  // state ... cmajflt
  long long userTicks = 0, systemTicks = 0;
  if (!(fields >> userTicks >> systemTicks)) return std::nullopt;
  return userTicks + systemTicks;
}

}  // namespace

std::vector<ThreadTime> Process_ThreadTimes(int processId) {
  std::vector<ThreadTime> times;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(processId) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    const std::optional<long long> ticks = StatTicks(task.path() / "stat");
    if (ticks) times.push_back({std::stoi(task.path().filename().string()), *ticks});
  }
  return times;
}

std::optional<long long> Process_ResidentKilobytes(int processId) {
  std::ifstream status("/proc/" + std::to_string(processId) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  }
  return std::nullopt;
}

long long Process_ClockTicksPerSecond() {
  xharness::ProgramRun getconf("getconf", {"CLK_TCK"});
  if (getconf.waitExit(xharness::Milliseconds(5000)) != 0) throw std::runtime_error("getconf CLK_TCK failed");
  return std::stoll(getconf.stdoutText());
}

}  // namespace perf
