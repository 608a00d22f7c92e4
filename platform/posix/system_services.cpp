// POSIX services, shared by every backend on a POSIX system: sleeps and the yield, the program's
// folder, the console, the command line's answers, and local time.
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "platform/platform.h"

namespace {

// The system's own sleep, not SDL's: a thread asleep while another ends the process must not be
// inside SDL's code, which SDL 1.2 over SDL 2 unloads at exit.
void SleepFor(timespec remaining) {
  // A signal cuts the sleep short; the rest of it is slept all the same.
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace

void Platform_Sleep(uint32_t delayMs) {
  // A zero sleep means "give up the time slice"; a zero nanosleep would sleep through the timer slack.
  if (delayMs == 0) {
    Platform_Yield();
    return;
  }
  SleepFor({static_cast<time_t>(delayMs / 1000), static_cast<long>(delayMs % 1000) * 1000000L});
}

void Platform_SleepUs(uint32_t delayUs) {
  SleepFor({static_cast<time_t>(delayUs / 1000000), static_cast<long>(delayUs % 1000000) * 1000L});
}

void Platform_Yield() { sched_yield(); }

std::string Platform_ProgramFolder() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) return {};
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      break;
    }
    path.resize(path.size() * 2);  // the path may have been cut short: read it again into more room
  }
  const size_t lastSlash = path.rfind('/');
  if (lastSlash == std::string::npos) return {};
  return lastSlash == 0 ? std::string("/") : path.substr(0, lastSlash);
}

// The standard streams are the ones the program was started with, as a terminal's.
void Platform_OpenStandardStreams() {}

// A program started from a shell shares the terminal with it; there is no console of its own to leave.
void Platform_LeaveConsole() {}

// The terminal the program was started from shows it (in the browser, the page's line under the board
// shows the standard error's last line).
void Platform_AnswerCommandLine(const std::string&, const std::string& text, bool failure) {
  std::FILE* stream = failure ? stderr : stdout;
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}

std::optional<LocalTimeOfDay> Platform_LocalTime(std::time_t seconds) {
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  return LocalTimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}
