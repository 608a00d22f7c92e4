// Child processes of the test harness: spawning into a process group, deadlines, output capture.
#include "harness/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

// Starts a child in a process group of its own, waits on it with a deadline and captures what it
// prints. Whatever needs memory, meaning the path, argument and environment arrays, is built in
// the parent before fork; the child then only rearranges signals and descriptors and calls execve.
// The reaped flag and the stored wait status connect the later calls: once the child is reaped,
// waiting answers from the stored status and signalling does nothing. Output goes to an unlinked
// file, readable through its descriptor at any time.
extern char** environ;

namespace xharness::detail {
namespace {

// Without '=', find gives npos and substr keeps the whole entry, so "TERM" and "TERM=xterm" both
// yield "TERM".
std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The test's environment with the request's entries laid over it; an entry without '=' removes the name.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string name = nameOf(*entry);
    bool overridden = false;
    for (const std::string& extra : overrides) overridden = overridden || nameOf(extra) == name;
    if (!overridden) merged.emplace_back(*entry);
  }
  for (const std::string& extra : overrides) {
    if (extra.find('=') != std::string::npos) merged.push_back(extra);
  }
  return merged;
}

// Looked up before fork: only async-signal-safe calls may run between fork and exec.
std::string resolveExecutable(const std::string& executable) {
  if (executable.find('/') != std::string::npos) return executable;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  // With "/usr/bin:/bin", the first pass ends at 8 and the second at 13; start then becomes 14,
  // past the size, and the loop stops.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + executable;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  throw std::runtime_error("not found in PATH: " + executable);
}

// The pointers borrow the strings' buffers, so texts must stay alive and unchanged until execve;
// the closing null marks the end of the array.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void becomeChild(pid_t parent, const SpawnRequest& request, const char* path, char** argv, char** envp) {
  setpgid(0, 0);
  // The child must not outlive a test process that crashes.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent that died before prctl took effect would send no death signal, so a changed parent id
  // ends the child here.
  if (getppid() != parent) _exit(127);
  // The signal mask survives fork and exec; without this reset, signals blocked in the test would
  // stay blocked in the program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  const int nullFd = open("/dev/null", O_RDWR);
  dup2(nullFd, 0);
  dup2(request.stdoutFd >= 0 ? request.stdoutFd : nullFd, 1);
  dup2(request.stderrFd >= 0 ? request.stderrFd : nullFd, 2);
  // Moved out of the way first, so that neither lands on the other's number before it is taken.
  constexpr int kAboveTheStandardOnes = 10;
  const int first = request.passedFd >= 0 ? fcntl(request.passedFd, F_DUPFD, kAboveTheStandardOnes) : -1;
  const int second = request.secondPassedFd >= 0 ? fcntl(request.secondPassedFd, F_DUPFD, kAboveTheStandardOnes) : -1;
  if (first >= 0) dup2(first, 3);
  if (second >= 0) dup2(second, 4);
  // Descriptors made by dup2 lose close-on-exec, so the standard ones and those handed over reach
  // the program. With only passedFd set, closing starts at 4, which also drops the temporary
  // copies at 10 and above.
  close_range(second >= 0 ? 5 : first >= 0 ? 4 : 3, ~0U, 0);
  // This precedes execve, so a relative executable path containing a slash is resolved from
  // workingFolder.
  if (!request.workingFolder.empty() && chdir(request.workingFolder.c_str()) != 0) _exit(127);
  execve(path, argv, envp);
  // _exit skips the exit handlers and stdio buffers copied from the test process.
  _exit(127);
}

}  // namespace

CaptureFile::CaptureFile() {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/xharness-XXXXXX";
  // mkostemp writes the chosen name into pattern, which the unlink below relies on.
  fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot create a capture file: " + std::string(std::strerror(errno)));
  unlink(pattern.c_str());
}

CaptureFile::~CaptureFile() { close(fd); }

std::string CaptureFile::text() const {
  struct stat status {};
  if (fstat(fd, &status) != 0) return {};
  std::string content(static_cast<size_t>(status.st_size), '\0');
  // pread leaves the shared file offset alone, so a child still writing keeps appending.
  const ssize_t got = pread(fd, content.data(), content.size(), 0);
  // Cuts the text to the bytes really read; a failed read gives an empty string.
  content.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return content;
}

ChildProcess::ChildProcess(const SpawnRequest& request) {
  const std::string path = resolveExecutable(request.executable);
  std::vector<std::string> argumentTexts{path};
  argumentTexts.insert(argumentTexts.end(), request.arguments.begin(), request.arguments.end());
  std::vector<std::string> environmentTexts = mergedEnvironment(request.environment);
  std::vector<char*> argv = pointersTo(argumentTexts);
  std::vector<char*> envp = pointersTo(environmentTexts);

  const pid_t parent = getpid();
  processId = fork();
  if (processId < 0) throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
  if (processId == 0) becomeChild(parent, request, path.c_str(), argv.data(), envp.data());
  // Also set here, so that a group signal sent at once cannot miss the child.
  setpgid(processId, processId);
}

ChildProcess::~ChildProcess() { killAndReap(); }

// waitpid yields a child's status only once, so the first success is kept for later calls.
bool ChildProcess::reap(bool block) {
  if (reaped) return true;
  int status = 0;
  pid_t got;
  do {
    got = waitpid(processId, &status, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got == processId) {
    reaped = true;
    waitStatus = status;
  } else if (got < 0) {
    reaped = true;  // not our child any more; nothing left to wait for
  }
  return reaped;
}

bool ChildProcess::running() { return !reap(false); }

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The child is checked before the clock, so even a zero timeout notices one that has already
  // ended.
  while (!reap(false)) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child killed by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return WEXITSTATUS(waitStatus);
}

bool ChildProcess::signalled() const { return reaped && WIFSIGNALED(waitStatus); }

void ChildProcess::signalGroup(int signal) {
  // After reaping, the system may give the number to an unrelated process.
  if (reaped) return;
  ::kill(-processId, signal);
  ::kill(processId, signal);
}

void ChildProcess::killAndReap() {
  signalGroup(SIGKILL);
  reap(true);
}

ToolResult runTool(const std::string& executable, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, std::chrono::milliseconds timeout) {
  CaptureFile output;
  // Both streams share one descriptor and thus one file offset, so their output lands in the order
  // written.
  SpawnRequest request{executable, arguments, environment, {}, output.descriptor(), output.descriptor(), -1};
  ChildProcess tool(request);
  ToolResult result;
  result.status = tool.wait(timeout);
  // Killing before the read lets the result include what the tool wrote up to its end.
  if (!result.status) tool.killAndReap();
  result.output = output.text();
  return result;
}

}  // namespace xharness::detail
