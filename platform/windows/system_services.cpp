// Sleeps and the yield, the program's folder, the standard streams' files, the console, the command
// line's answers, and local time.
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/platform.h"

// Sleep(0) gives up the rest of the time slice, which is the zero-length yield.
void Platform_Sleep(uint32_t delayMs) { Sleep(delayMs); }

void Platform_Yield() { Sleep(0); }

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 from version 1803 on), which the cross compiler's
// headers do not name: a timer that keeps to a fraction of a millisecond, where Sleep keeps to the
// system's timer tick.
constexpr DWORD kHighResolutionTimer = 0x00000002;

// Each thread waits on a timer of its own, made at its first short sleep and kept for the thread's
// life: a high-resolution one where the system makes it, else an ordinary one.
HANDLE ThreadTimer() {
  thread_local const HANDLE timer = [] {
    const HANDLE highResolution = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    return highResolution != nullptr ? highResolution : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }();
  return timer;
}

}  // namespace

void Platform_SleepUs(uint32_t delayUs) {
  const HANDLE timer = ThreadTimer();
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(delayUs) * 10;  // relative, in units of 100 ns
  if (timer == nullptr || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    Sleep((delayUs + 999) / 1000);  // never shorter than asked
    return;
  }
  WaitForSingleObject(timer, INFINITE);
}

namespace {

// The program's folder in the system's own UTF-16, which holds any name: the ANSI form would give "?"
// for a character outside the code page. It is cut at the last '\', '/' or ':'; a colon is kept
// ("C:" stays a drive) and a slash is dropped.
std::wstring ProgramFolderWide() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // the path was cut short: read it again into more room
  }
  const size_t cut = path.find_last_of(L"\\/:");
  if (cut == std::wstring::npos) return {};
  return path[cut] == L':' ? path.substr(0, cut + 1) : path.substr(0, cut);
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int wide = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, converted.data(), size, nullptr, nullptr);
  return converted;
}

// The files that stand for the standard streams; empty where a file could not be opened.
std::wstring standardOutputPath;
std::wstring standardErrorPath;

// A file that stayed empty is let go (the stream then writes to NUL, which the start-up glue of SDL
// closes last) and removed.
void RemoveIfEmpty(std::FILE* stream, const std::wstring& path) {
  if (path.empty()) return;
  std::fflush(stream);
  if (_filelengthi64(_fileno(stream)) != 0) return;
  if (_wfreopen(L"NUL", L"w", stream) != nullptr) _wremove(path.c_str());
}

void RemoveEmptyStreamFiles() {
  RemoveIfEmpty(stdout, standardOutputPath);
  RemoveIfEmpty(stderr, standardErrorPath);
}

std::wstring Reopen(std::FILE* stream, const std::wstring& folder, const wchar_t* name) {
  const std::wstring path = folder + L"\\" + name;
  return _wfreopen(path.c_str(), L"w", stream) != nullptr ? path : std::wstring();
}

}  // namespace

std::string Platform_ProgramFolder() { return Utf8(ProgramFolderWide()); }

void Platform_OpenStandardStreams() {
  const std::wstring folder = ProgramFolderWide();
  if (folder.empty()) return;
  standardOutputPath = Reopen(stdout, folder, L"stdout.txt");
  standardErrorPath = Reopen(stderr, folder, L"stderr.txt");
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);  // by lines
  std::setbuf(stderr, nullptr);                   // every message at once
  std::atexit(RemoveEmptyStreamFiles);
}

void Platform_LeaveConsole() { FreeConsole(); }

// A program started from Explorer or a shortcut has no console: a box is where its user sees the answer.
void Platform_AnswerCommandLine(const std::string& caption, const std::string& text, bool failure) {
  if (!Platform_NoticeBox(caption, text)) std::fputs(text.c_str(), failure ? stderr : stdout);
}

// The runtime library's localtime keeps its result per thread, so the program thread's readings do
// not meet the main thread's.
std::optional<LocalTimeOfDay> Platform_LocalTime(std::time_t seconds) {
  const std::tm* local = std::localtime(&seconds);
  if (local == nullptr) return std::nullopt;
  return LocalTimeOfDay{local->tm_hour, local->tm_min, local->tm_sec};
}
