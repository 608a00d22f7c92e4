// Windows programs under Wine on the harness's Xvfb: a private Wine prefix per test, and a program run through
// the launcher (tests/e2e/windows/launcher.cpp), which reports what the X server cannot show.
//
//   using namespace std::chrono_literals;
//   xharness::XServer x;
//   xharness::WinePrefix prefix(WINE_WORK_FOLDER);          // a clone of the template, made there on first use
//   const std::string board = prefix.install(BOARD_EXE, "board");   // "C:\board\dispatch-board.exe"
//   xharness::WindowsProgramRun run(WINE_LAUNCHER, prefix, x, board);
//   auto shown = run.waitWindow([](const xharness::WindowsWindow& w) { return w.caption == "Untitled"; }, 30s);
//   auto win = x.findWindow("Untitled", 10s);               // the X window is Wine's frame around shown->client
//   auto picture = x.windowPixels(*win, shown->client);
//   EXPECT_EQ(run.waitEnd(20s), xharness::WindowsEnd::Exited(0));   // the whole exit code, not Wine's low byte
//
// Every Wine process of a prefix runs on the display that its first program named: one prefix serves one
// XServer. The prefix's Wine service stays up for the whole test, so that one program after another starts
// at once, and ends with the prefix. A crash is told from an end: the launcher reports an exception that
// nothing handled as a crash, with its code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/xserver_harness.h"

namespace xharness {

// A Wine prefix of the test's own, cloned from a template that the first test to need it makes in the work
// folder: without a window manager (Wine draws the window frames), without Wine's crash dialog.
class WinePrefix {
 public:
  explicit WinePrefix(const std::string& workFolder);
  // Ends every process of the prefix and removes it.
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  // The entries that run a Wine program in this prefix on the display, followed by extra.
  std::vector<std::string> environment(const XServer& x, const std::vector<std::string>& extra = {}) const;
  // Copies file into the folder C:\folderName of the prefix; returns its path as Windows programs see it.
  std::string install(const std::string& file, const std::string& folderName) const;
  // Where a file of C:\folderName lies on this machine.
  std::string hostPath(const std::string& folderName, const std::string& fileName) const;
  // Sets the DPI of the prefix's screen in its registry, as the system's scale setting does (96 is 100 %),
  // for the programs started after it on x's display. False when the registry tool failed.
  bool setDpi(const XServer& x, int dpi) const;

 private:
  std::string folder;
};

// A top-level window of the program, as the launcher last reported it.
struct WindowsWindow {
  std::string handle;
  std::string className;
  std::string caption;
  std::string text;                  // the texts of its static controls, one a line
  std::vector<std::string> buttons;  // the texts of its buttons, "&Yes" with the mnemonic's '&'
  int frameWidth = 0;
  int frameHeight = 0;
  PixelArea client;  // inside the frame, which is the X window that Wine makes
};

// How a program under the launcher ended.
struct WindowsEnd {
  enum class Kind { Exited, Crashed, NotStarted, Unreported };
  Kind kind = Kind::Unreported;
  uint32_t code = 0;  // the exit code, the exception's code, or the system's error

  static WindowsEnd Exited(uint32_t exitCode) { return {Kind::Exited, exitCode}; }
  bool operator==(const WindowsEnd&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WindowsEnd& end);

class WindowsProgramRun {
 public:
  // Runs program, a path inside the prefix as Windows programs see it, through the launcher (a path on this
  // machine); environment entries are added to those of the prefix.
  WindowsProgramRun(const std::string& launcher, const WinePrefix& prefix, const XServer& x, const std::string& program,
                    const std::vector<std::string>& arguments = {}, const std::vector<std::string>& environment = {});

  // Every window report so far, in order: a window appears again whenever its texts or layout change.
  std::vector<WindowsWindow> windows() const;
  // The first report for which wanted holds after the earlier ones that it holds for, waiting at most
  // timeout: with earlier 1, the second such report.
  std::optional<WindowsWindow> waitWindow(const std::function<bool(const WindowsWindow&)>& wanted, Milliseconds timeout,
                                          size_t earlier = 0) const;
  // nullopt while the program still runs after timeout.
  std::optional<WindowsEnd> waitEnd(Milliseconds timeout);
  // The launcher's reports and Wine's own messages, for failure messages.
  std::string log() const;

 private:
  ProgramRun launcherRun;
};

}  // namespace xharness
