// Sleeps and the yield, the program's folder, the console, and local time.
#include <direct.h>
#include <windows.h>

#include <ctime>

#include "platform/platform.h"

// Sleep(0) gives up the rest of the time slice, which is the zero-length yield.
void Platform_Sleep(uint32_t delayMs) { Sleep(delayMs); }

void Platform_Yield() { Sleep(0); }

// The folder is cut at the last '\', '/' or ':'; a colon is kept ("C:" stays a drive) and a slash
// is dropped.
std::string Platform_ProgramFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // the path was cut short: read it again into more room
  }
  const size_t cut = path.find_last_of("\\/:");
  if (cut == std::string::npos) return {};
  return path[cut] == ':' ? path.substr(0, cut + 1) : path.substr(0, cut);
}

void Platform_EnterProgramFolder() {
  const std::string folder = Platform_ProgramFolder();
  if (folder.empty()) return;
  if (_chdir(folder.c_str()) != 0) return;  // the program runs on from where it was started
}

void Platform_LeaveConsole() { FreeConsole(); }

// The runtime library's localtime keeps its result per thread, so the program thread's readings do
// not meet the main thread's.
std::optional<LocalTimeOfDay> Platform_LocalTime(std::time_t seconds) {
  const std::tm* local = std::localtime(&seconds);
  if (local == nullptr) return std::nullopt;
  return LocalTimeOfDay{local->tm_hour, local->tm_min, local->tm_sec};
}
