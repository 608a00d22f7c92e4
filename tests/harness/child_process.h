// Child processes of the test harness: started in their own process group, tied to the test's life, waited
// on with deadlines, their output captured in files that leave nothing behind.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace xharness::detail {

// An anonymous file for a child's output: unlinked at once, read back while the child may still write.
class CaptureFile {
 public:
  CaptureFile();
  ~CaptureFile();
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;

  int descriptor() const { return fd; }
  std::string text() const;

 private:
  int fd;
};

struct SpawnRequest {
  std::string executable;  // a path, or a name looked up in PATH
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // "NAME=value" entries over the test's own environment
  std::string workingFolder;
  int stdoutFd = -1;  // -1: /dev/null
  int stderrFd = -1;
  int passedFd = -1;        // handed to the child as descriptor 3 when set
  int secondPassedFd = -1;  // and this one as descriptor 4, after passedFd
};

class ChildProcess {
 public:
  explicit ChildProcess(const SpawnRequest& request);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  int pid() const { return processId; }
  bool running();
  // The shell's view of the end: the exit code, or 128 + the signal; nullopt while it runs past timeout.
  std::optional<int> wait(std::chrono::milliseconds timeout);
  bool signalled() const;
  // Sends signal to the whole process group while the child is not yet reaped.
  void signalGroup(int signal);
  // SIGKILL to the group, then reaps the child.
  void killAndReap();

 private:
  bool reap(bool block);

  int processId;
  bool reaped = false;
  int waitStatus = 0;
};

struct ToolResult {
  std::optional<int> status;  // nullopt: killed at the deadline
  std::string output;
};

// Runs a short-lived tool to its end, killing it at the deadline.
ToolResult runTool(const std::string& executable, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, std::chrono::milliseconds timeout);

}  // namespace xharness::detail
