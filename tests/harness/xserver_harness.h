// End-to-end test harness: a private Xvfb, programs run in it, and their windows found, driven and read back.
//
//   using namespace std::chrono_literals;
//   xharness::XServer x;                                   // own Xvfb on a free display, stopped at destruction
//   xharness::ProgramRun run(DISPATCH_BOARD_BINARY, {}, x.environment({"SDL_AUDIODRIVER=dummy"}));
//   auto win = x.findWindow("Untitled", 10s);              // the whole name, as a case-sensitive regex
//   ASSERT_TRUE(win);
//   x.focus(*win);                                         // keyboard focus and pointer onto it
//   x.key("Return");  x.type("abc");                       // through the X server, to the focused window
//   auto picture = x.windowPixels(*win);                   // client area, 0xRRGGBB
//   x.closeWindow(*win);                                   // what a window manager's close box sends
//   EXPECT_EQ(run.waitExit(10s), 0);
//
// Every wait has a deadline; a failed step returns false or nullopt instead of hanging. Constructors throw
// std::runtime_error when Xvfb or a program cannot be started. Destructors kill whatever is still running,
// and children die with the test process even if it crashes. Each XServer has its own display, so tests
// run in parallel (ctest -j). Use one XServer and its ProgramRuns from the thread that created them.
//
// Keys: `key` takes xdotool key names separated by blanks ("Tab Return", "ctrl+c", "KP_2"); a lone modifier
// ("Shift_R", "Control_R") presses that very key and no other. `type` of a newline sends Linefeed, not
// Return; upper-case letters arrive as Shift plus the letter. A keypad key is pressed as it is on a
// keyboard: what it types follows the server's Num Lock ("KP_2" and "KP_Down" are the same key), so set the
// lock state a test relies on with `setLock`. Under the server's default keymap Scroll Lock lights no
// indicator, so `setLock(ScrollLock, true)` fails there.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xharness {

using Milliseconds = std::chrono::milliseconds;

// An X window id.
using WindowId = unsigned long;

// Polls condition every pollInterval until it holds (true) or timeout has passed (false).
bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout,
               Milliseconds pollInterval = Milliseconds(20));

// Whether the whole of text matches pattern, an ECMAScript regex, as window names are matched. Tests
// match through here so that only the harness compiles <regex>, whose instrumented build draws false
// warnings from GCC.
bool matchesWhole(const std::string& text, const std::string& pattern);

// Position on the screen (root coordinates) and size of a window's client area.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A rectangle in a window's own coordinates, such as the client area inside a frame that the program
// draws itself.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A window's client area read back, row by row, as 0xRRGGBB.
struct WindowPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
  // The pixels of an area of the picture; nullopt when the area is empty or not wholly inside it.
  std::optional<WindowPixels> part(const PixelArea& area) const;
};

enum class LockKey { CapsLock, NumLock, ScrollLock };

// A client message sent to the root window, such as a program's request to a window manager
// ("_NET_WM_STATE" with the action and the state atoms in values).
struct RootMessage {
  WindowId window = 0;
  std::string type;
  std::vector<long> values;  // the five 32-bit data words
};

// A program started with its standard output and error captured; killed at destruction if still running.
class ProgramRun {
 public:
  // environment entries ("NAME=value") are added to, or replace, the test's own environment; an entry
  // without '=' ("DISPLAY") removes that name. Unless the test sets LSAN_OPTIONS itself, the program's
  // leak checks (sanitizer builds) skip the memory that libX11 and SDL keep until the process ends.
  // An empty workingFolder keeps the test's working directory.
  ProgramRun(const std::string& executable, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment = {}, const std::string& workingFolder = {});
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  int pid() const;
  bool isRunning();
  // The exit status (0-255, as the shell sees it; 128 + the signal number when a signal ended it), or
  // nullopt when the program still runs after timeout.
  std::optional<int> waitExit(Milliseconds timeout);
  bool endedBySignal() const;
  // SIGKILL to the program and every process it started; waits until it is gone.
  void kill();
  std::string stdoutText() const;
  std::string stderrText() const;

 private:
  struct State;
  std::unique_ptr<State> state;
};

// A full-screen video mode that a server offers.
struct VideoMode {
  int width;
  int height;
};

// The screen of an Xvfb, which is also its one video mode.
struct ScreenSize {
  int width;
  int height;
};

// A private X server (no TCP) and what a user or a window manager would do with it: by default an
// Xvfb whose screen, 1024x768x24, is its one video mode.
class XServer {
 public:
  XServer();
  // An Xvfb whose screen (24 bits deep) has this size.
  explicit XServer(ScreenSize screen);
  // Xorg with its dummy driver, offering exactly these video modes (which SDL lists for full screen);
  // the screen is as large as the largest of them.
  explicit XServer(const std::vector<VideoMode>& videoModes);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N".
  const std::string& display() const;
  // "DISPLAY=:N" followed by the extra entries, ready for ProgramRun.
  std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const;
  // What the server wrote on its standard error, for failure messages.
  std::string serverLog() const;

  // Starts a window manager (openbox) on the display and waits until it manages windows; it
  // runs until the server stops. False when it did not come up in time.
  bool startWindowManager();
  WindowId rootWindow() const;
  // Sets the resources that the desktop keeps on the server for its programs (the root window's
  // RESOURCE_MANAGER, as xrdb sets it), one "name:\tvalue" a line, such as "Xft.dpi:\t192"; a program
  // reads them as it connects.
  bool setResources(const std::string& resources) const;

  // Windows. A window is found when it is mapped and its whole name (WM_NAME or _NET_WM_NAME) matches
  // namePattern, an ECMAScript regex, case-sensitively ("Unhandled Error #5" matches only itself).
  std::optional<WindowId> findWindow(const std::string& namePattern, Milliseconds timeout) const;
  std::vector<WindowId> windowsMatching(const std::string& namePattern) const;
  bool windowExists(WindowId window) const;   // not yet destroyed
  bool windowVisible(WindowId window) const;  // mapped and viewable
  std::string windowName(WindowId window) const;
  std::optional<WindowGeometry> windowGeometry(WindowId window) const;
  std::optional<WindowPixels> windowPixels(WindowId window) const;
  // Only the part that area covers; nullopt when it does not lie inside the window.
  std::optional<WindowPixels> windowPixels(WindowId window, const PixelArea& area) const;
  // The window's updates over duration as the server's DAMAGE extension reports them: for each, the
  // share of the window's area that it drew (reports a few milliseconds apart count as one update).
  // nullopt when the server lacks the extension or the window is gone.
  std::optional<std::vector<double>> windowUpdateShares(WindowId window, Milliseconds duration) const;
  // Names of the atoms held in an atom-list property, e.g. "_NET_WM_STATE" or "_NET_WM_WINDOW_TYPE".
  std::vector<std::string> windowAtoms(WindowId window, const std::string& property) const;
  std::optional<WindowId> transientFor(WindowId window) const;
  // The top-level window that holds the keyboard focus; nullopt when none does.
  std::optional<WindowId> focusedWindow() const;
  // A WM_PROTOCOLS / WM_DELETE_WINDOW client message, as a window manager's close box sends.
  bool closeWindow(WindowId window) const;

  // Requests to a window manager sent to the root window, collected whether or not one runs: those
  // sent after watchRootMessages are returned by rootMessages (each once).
  void watchRootMessages() const;
  std::vector<RootMessage> rootMessages() const;
  std::string atomName(long atom) const;

  // Input through the X server (xdotool). focus gives the window the keyboard focus and moves the pointer
  // onto its centre; keys and text then go to whichever window holds the focus.
  bool focus(WindowId window) const;
  bool key(const std::string& keys) const;
  bool keyDown(const std::string& keys) const;
  bool keyUp(const std::string& keys) const;
  bool type(const std::string& text) const;
  // Moves the pointer to (x, y) of the window's client area and clicks the button there.
  bool click(WindowId window, int x, int y, int button = 1) const;
  // Any other xdotool command line (without "xdotool"); true when it ends with status 0.
  bool xdotool(const std::vector<std::string>& arguments) const;

  // Lock-key indicators of the server's keyboard.
  bool lockOn(LockKey lock) const;
  // Presses the lock key when its state differs from on; true when the indicator then reads on.
  bool setLock(LockKey lock, bool on) const;

 private:
  std::vector<std::string> keyCommand(const char* command, const std::string& keys) const;
  // Starts the server with -displayfd and waits until it names its display.
  void startServer(const std::string& executable, std::vector<std::string> arguments);

  struct State;
  std::unique_ptr<State> state;
};

}  // namespace xharness
