// Runs a Windows program for the tests and reports, on standard output, what they cannot see from the X
// server: the texts and layout of the program's windows, and how the program ended, with its whole exit code.
//
//   launcher.exe program.exe [argument...]
//
// One line a report, tab-separated, each written out at once:
//   window  handle  class  caption  text  buttons  frameWidth  frameHeight  clientX  clientY  clientWidth  clientHeight
//       a visible top-level window of the program, again whenever any of it changes; text is that of its
//       static controls, buttons those of its buttons joined by '|'; the client area lies at (clientX,
//       clientY) inside the frame. Tabs, line ends and backslashes in texts are written \t, \n, \r, \\.
//   exit  code        the program ended by itself (ExitProcess, or a return from main) with this code
//   crash  0xC0000005 the program ended through an exception that nothing handled
//   not-started  error  the program could not be started
// The launcher ends with status 0 after an exit or crash report, 1 otherwise.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr DWORD kPollMs = 20;
// Exception codes are NTSTATUS errors, with both top bits set; programs do not end with such codes of their
// own accord.
constexpr DWORD kErrorSeverity = 0xC0000000;

void Report(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\t': escaped += "\\t"; break;
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Read from what the system keeps of the window, without a message to it: the program's threads may be
// busy or waiting.
std::string TextOf(HWND window) {
  char text[1024] = {};
  const int length = GetWindowTextA(window, text, sizeof text);
  return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  const int length = GetClassNameA(window, name, sizeof name);
  return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

struct ControlTexts {
  std::string statics;
  std::string buttons;
};

BOOL CALLBACK CollectControl(HWND control, LPARAM parameter) {
  auto* texts = reinterpret_cast<ControlTexts*>(parameter);
  const std::string kind = ClassOf(control);
  const std::string text = TextOf(control);
  if (text.empty()) return TRUE;
  std::string* list = lstrcmpiA(kind.c_str(), "Static") == 0   ? &texts->statics
                      : lstrcmpiA(kind.c_str(), "Button") == 0 ? &texts->buttons
                                                               : nullptr;
  if (list == nullptr) return TRUE;
  if (!list->empty()) *list += list == &texts->buttons ? "|" : "\n";
  *list += text;
  return TRUE;
}

std::string WindowLine(HWND window) {
  ControlTexts texts;
  EnumChildWindows(window, CollectControl, reinterpret_cast<LPARAM>(&texts));
  RECT frame{};
  RECT client{};
  POINT origin{0, 0};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  ClientToScreen(window, &origin);
  std::string line = "window\t" + std::to_string(reinterpret_cast<uintptr_t>(window)) + "\t" +
                     Escaped(ClassOf(window)) + "\t" + Escaped(TextOf(window)) + "\t" + Escaped(texts.statics) + "\t" +
                     Escaped(texts.buttons);
  for (const LONG number : {frame.right - frame.left, frame.bottom - frame.top, origin.x - frame.left,
                            origin.y - frame.top, client.right, client.bottom}) {
    line += "\t" + std::to_string(number);
  }
  return line;
}

struct Watch {
  DWORD processId = 0;
  std::map<HWND, std::string> shown;  // the last report of each window still there
  std::map<HWND, std::string> seen;   // this pass
};

BOOL CALLBACK LookAtWindow(HWND window, LPARAM parameter) {
  auto* watch = reinterpret_cast<Watch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == watch->processId && IsWindowVisible(window)) watch->seen[window] = WindowLine(window);
  return TRUE;
}

// Reports the windows that are new or changed since the last pass. A window that went away is forgotten, so
// that one made later with the same handle is reported again.
void ReportWindows(Watch& watch) {
  watch.seen.clear();
  EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&watch));
  for (const auto& [window, line] : watch.seen) {
    const auto known = watch.shown.find(window);
    if (known == watch.shown.end() || known->second != line) Report(line);
  }
  watch.shown = watch.seen;
}

// The command line of the program: each argument quoted, so that blanks in paths survive.
std::wstring CommandLine(int argc, wchar_t* argv[]) {
  std::wstring line;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) line += L' ';
    line += L'"';
    line += argv[index];
    line += L'"';
  }
  return line;
}

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);  // a report ends with "\n" alone
  // The arguments in UTF-16, as the system has them: a path outside the code page survives.
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 2) {
    Report("not-started\tusage: launcher.exe program.exe [argument...]");
    return 1;
  }
  std::wstring commandLine = CommandLine(argc, argv);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    Report("not-started\t" + std::to_string(GetLastError()));
    return 1;
  }
  CloseHandle(process.hThread);
  Watch watch;
  watch.processId = process.dwProcessId;
  while (WaitForSingleObject(process.hProcess, kPollMs) == WAIT_TIMEOUT) ReportWindows(watch);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  Report((code & kErrorSeverity) == kErrorSeverity ? std::string("crash\t") + hex : "exit\t" + std::to_string(code));
  return 0;
}
