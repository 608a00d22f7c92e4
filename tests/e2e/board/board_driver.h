// One interface for a running board on every target: the Linux build in its own X server (on either SDL
// 1.2 library), the Windows executable under Wine, the web page in headless Chromium. The board's
// scenarios are written once over it (running_board.h) and run on each target that this build has; each
// target's driver lies beside the tests of that target's own behaviour (tests/e2e/x11/, windows/, web/).
//
//   e2e::BoardDriver& board = ...;                       // made by a Target of this build
//   board.start({e2e::Program::Board, {}, {"NAME=value"}});
//   ASSERT_TRUE(board.waitWindow());
//   board.type("K2");  board.press(e2e::NamedKey::Enter);  board.press(e2e::NamedKey::Pause, e2e::kCtrl);
//   std::optional<e2e::Picture> picture = board.shoot();  // the board's 640 x 480 screen, 0xRRGGBB
//   auto scaled = board.shootAsShown();                   // the same in the device's pixels, as the screen shows it
//   std::optional<e2e::Box> box = board.waitBox(10s);  board.answerBox('n');
//   EXPECT_EQ(board.waitEnd(10s), e2e::End::Exited(0));
//
// Every wait has a deadline; a step that fails returns false or nullopt instead of hanging. A driver ends
// whatever still runs when it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/xserver_harness.h"

namespace e2e {

using Milliseconds = xharness::Milliseconds;
using Picture = xharness::WindowPixels;

enum class Platform { X11, Windows, Web };

// The board, or the test build of it whose steps fail when DISPATCH_TEST_FAULT names them
// (tests/e2e/board/board_fault_seams.cpp).
enum class Program { Board, BoardWithFaults };

struct Start {
  Program program = Program::Board;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // "NAME=value" entries for the board
};

// The desktop that a board is shown on, where a scenario chooses one (a driver is made for it). scale: how
// many device pixels across it gives a pixel of a picture made for 96 dpi, which X11 reads as its Xft.dpi
// resource (96 times it), Windows as the DPI in the Wine prefix's registry and the page as its device
// pixel ratio. screen: the size of the X server's screen, or of the page's window in CSS pixels (its
// screen the same), each target's own size where none is named. videoModes: the full-screen modes of an X
// server that offers a list of them (Xorg's dummy driver, with a screen as large as the largest), X11 and
// Windows only.
struct Desktop {
  // The dots an inch that X11's Xft.dpi and Windows' DPI give such a desktop: 96 at scale 1.
  double dpi() const { return 96 * scale; }

  double scale = 1;
  std::optional<xharness::ScreenSize> screen;
  std::vector<xharness::VideoMode> videoModes;
};

// The keys that type no character of their own; every other key goes by the character it types on a US
// keyboard.
enum class NamedKey { Enter, Escape, Tab, Backspace, Pause, ScrollLock };

struct Key {
  Key(char typed) : character(typed) {}  // NOLINT: a character is a key
  Key(NamedKey key) : named(key) {}      // NOLINT: so is a named key
  char character = 0;
  std::optional<NamedKey> named;
};

// Held while a key is pressed.
enum Modifier : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

// A question or notice box of the board.
struct Box {
  std::string caption;
  std::optional<std::string> text;                  // where the target lets a test read it
  std::optional<std::vector<std::string>> buttons;  // their labels ("Yes", "No"), where it can be read
};

// How the board ended.
struct End {
  enum class Kind { Exited, Crashed, Unreported };
  Kind kind = Kind::Unreported;
  int64_t code = 0;  // the exit code as the system keeps it, or the signal or exception

  static End Exited(int64_t exitCode) { return {Kind::Exited, exitCode}; }
  bool operator==(const End&) const = default;
};
std::ostream& operator<<(std::ostream& out, const End& end);

// What the board wrote on its standard output and error.
struct Streams {
  std::string output;
  std::string errors;
};

class BoardDriver {
 public:
  virtual ~BoardDriver() = default;

  // Starts the program; throws std::runtime_error when it cannot be started at all.
  virtual void start(const Start& start) = 0;
  // Waits, as long as this target may take to start, until the board's window "Untitled" shows its
  // screen, and gives it the keyboard focus.
  virtual bool waitWindow() = 0;
  // Whether the board's window is there (after waitWindow): false once the program has taken it down.
  virtual bool windowOpen() = 0;
  // Whether the board has shown its window since it started; where a window that is gone leaves no trace
  // (X11), whether it shows one now.
  virtual bool windowShown() = 0;
  // Gives the board's window the keyboard focus again (a box may have taken it).
  virtual bool focus() = 0;
  // The board's screen as it is now.
  virtual std::optional<Picture> shoot() = 0;
  // The board's screen as the screen shows it, in the device's pixels: each of the board's pixels a block of
  // them at its scale. The window's own pixels where they are the device's (X11, Windows); on the page, the
  // canvas's part of a picture of the page.
  virtual std::optional<Picture> shootAsShown() = 0;
  // The whole screen, in the device's pixels: the X server's, or on the page its window's, which in full
  // screen is the screen.
  virtual std::optional<Picture> shootScreen() = 0;

  // Keys go to whatever has the keyboard focus. type goes at a typist's pace, flood as fast as the
  // target delivers keys.
  virtual bool type(const std::string& text) = 0;
  virtual bool flood(const std::string& text) = 0;
  virtual bool press(Key key, unsigned modifiers = 0) = 0;
  // What a window manager's close box does; false where the board's window has none.
  virtual bool close() = 0;

  // Waits for a box other than the one answered last: the next report may come in the window of the one
  // before, so boxes are told apart by what they show.
  virtual std::optional<Box> waitBox(Milliseconds deadline) = 0;
  // Answers the box that waitBox found with a key pressed in it.
  virtual bool answerBox(Key key) = 0;
  // Whether any box of the board is up.
  virtual bool boxOpen() = 0;

  // nullopt while the board still runs after deadline.
  virtual std::optional<End> waitEnd(Milliseconds deadline) = 0;
  // Waits for the board's answer to its command line (a bad value, --version), which it gives instead of
  // showing its window, and returns its text as its user reads it: what it wrote on its standard error, or
  // else on its standard output, once it has ended (X11); the box it shows instead, having no console, once
  // answered with its one button, OK (Windows); the line under the page (Web). nullopt when none comes.
  virtual std::optional<std::string> waitAnswer(Milliseconds deadline) = 0;
  // The processor time that the board has taken so far, in seconds: its process's, or on the page that of
  // the browser's renderers, the page's among them.
  virtual std::optional<double> processorSeconds() = 0;
  // nullopt where the target shows them nowhere a test can read.
  virtual std::optional<Streams> streams() = 0;
  // The target's own record of the run, for a failure message.
  virtual std::string log() = 0;
};

// A target of the board that this build has, with what its scenarios need to know of it.
struct Target {
  const char* name;  // in the names of its tests: "X11", "Windows", "Web"
  Platform platform;
  int exitCodeBits;          // the low bits of an exit code that the one who started the board sees
  Milliseconds endDeadline;  // a board that is told to end is gone within this
  std::function<std::unique_ptr<BoardDriver>(const Desktop&)> drive;

  // An exit code as the system hands it on.
  int64_t Shown(int64_t code) const { return exitCodeBits >= 32 ? code : code % (int64_t{1} << exitCodeBits); }
};

// Called once by each driver's file, which the build links where that target's build is present.
bool RegisterTarget(Target target);
// The targets of this build, in the order of Platform; with platforms, only those of these platforms.
std::vector<const Target*> Targets(std::initializer_list<Platform> platforms = {});

}  // namespace e2e
