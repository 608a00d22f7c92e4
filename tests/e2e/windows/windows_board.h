// The Windows executable of the board under Wine in a private Xvfb: installed into the test's own Wine
// prefix, run through the launcher, its client area read inside the frame that Wine draws, and its end taken
// with the whole exit code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/wine_harness.h"
#include "support/board_window_fixture.h"

namespace windows_board {

using namespace std::chrono_literals;

// The first window of a fresh prefix waits for Wine's services to start.
constexpr xharness::Milliseconds kFirstWindowDeadline = 60s;
// The board, told to end, is gone within this under Wine.
constexpr xharness::Milliseconds kEndDeadline = 20s;
// An answered error dialog is gone within this.
constexpr xharness::Milliseconds kAnsweredBoxDeadline = 3s;
// The folder of the prefix that the program is installed in, C:\board.
constexpr const char* kProgramFolder = "board";

inline bool IsBoardWindow(const xharness::WindowsWindow& shown) {
  return shown.caption == "Untitled" && shown.client.width == window_cells::kWidth &&
         shown.client.height == window_cells::kHeight;
}

class WindowsBoard : public board_window::WindowFixture {
 protected:
  using WindowFixture::WindowFixture;

  // Runs the program from its own folder in the prefix; environment entries are added to Wine's.
  void Launch(const std::string& program, const std::vector<std::string>& environment = {},
              const std::vector<std::string>& arguments = {}) {
    Screen_InitTables();
    ASSERT_TRUE(std::filesystem::exists(program)) << "no Windows executable at " << program;
    run.emplace(WINE_LAUNCHER, prefix, x, prefix.install(program, kProgramFolder), arguments, environment);
  }

  // The other way a Linux user runs Wine: Wine's default window settings, the frames left to a window
  // manager (openbox). Before the program starts.
  void UseWinesDefaultsUnderAWindowManager() {
    xharness::ProgramRun settings("wine", {"reg", "delete", R"(HKCU\Software\Wine\X11 Driver)", "/v", "Managed", "/f"},
                                  prefix.environment(x));
    ASSERT_EQ(settings.waitExit(kFirstWindowDeadline), 0) << settings.stderrText();
    ASSERT_TRUE(x.startWindowManager()) << x.serverLog();
    windowManager = true;
  }

  // Launches a program and waits for its 640 x 480 window, which then has the focus. Without a window
  // manager the X window is Wine's frame and the program's screen is the client area that the launcher
  // reports inside it; under one, the X window is the client area alone.
  void StartInItsWindow(const std::string& program, const std::vector<std::string>& environment = {},
                        const std::vector<std::string>& arguments = {}) {
    ASSERT_NO_FATAL_FAILURE(Launch(program, environment, arguments));
    const std::optional<xharness::WindowsWindow> shown = run->waitWindow(IsBoardWindow, kFirstWindowDeadline);
    ASSERT_TRUE(shown) << "no 640 x 480 window:\n" << run->log();
    window = x.findWindow("Untitled", board_window::kAppearDeadline);
    ASSERT_TRUE(window) << "no X window for the program";
    const std::optional<xharness::WindowGeometry> frame = x.windowGeometry(*window);
    ASSERT_TRUE(frame);
    windowArea = windowManager ? xharness::PixelArea{0, 0, window_cells::kWidth, window_cells::kHeight} : shown->client;
    ASSERT_EQ(frame->width, windowManager ? windowArea.width : shown->frameWidth) << "the X window is not the frame";
    ASSERT_EQ(frame->height, windowManager ? windowArea.height : shown->frameHeight) << "the X window is not the frame";
    client = windowArea;
    ASSERT_TRUE(Focus(*window));
  }

  // Starts the board and waits for its first pass.
  void StartBoard(const std::vector<std::string>& environment = {}, const std::vector<std::string>& arguments = {}) {
    ASSERT_NO_FATAL_FAILURE(StartInItsWindow(DISPATCH_WINDOWS_BOARD, environment, arguments));
    ASSERT_TRUE(ShowsMarkAt(12, 34)) << "the board's first pass did not show:" << Rows(1, 30);
  }

  // Gives a window of the program the keyboard: a window manager is asked to activate it.
  bool Focus(xharness::WindowId target) const {
    if (!windowManager) return x.focus(target);
    return x.xdotool({"windowactivate", "--sync", std::to_string(target), "mousemove", "--window",
                      std::to_string(target), "20", "20"});
  }

  std::optional<xharness::WindowPixels> Shoot() const override { return x.windowPixels(*window, client); }

  // A board left running is closed as a user would close it, and must end well.
  void TearDown() override {
    if (!run || !window || run->waitEnd(0ms)) return;
    if (x.closeWindow(*window)) ExpectEndsWithCode(0);
  }

  void ExpectEndsWithCode(uint32_t code) {
    EXPECT_EQ(run->waitEnd(kEndDeadline), xharness::WindowsEnd::Exited(code)) << run->log();
  }

  // Waits for the next report of the error dialog, which must read lineText, and answers it with key.
  void AnswerErrorDialog(const std::string& lineText, const std::string& key) {
    const std::optional<xharness::WindowsWindow> shown = run->waitWindow(
        [](const xharness::WindowsWindow& report) { return report.caption == board_window::kErrorCaption; },
        board_window::kAppearDeadline, dialogsAnswered);
    ASSERT_TRUE(shown) << "no error dialog after " << dialogsAnswered << ":\n" << run->log();
    ++dialogsAnswered;
    EXPECT_EQ(shown->text, lineText + "\nIllegal function call\nContinue?");
    EXPECT_EQ(shown->buttons, (std::vector<std::string>{"&Yes", "&No"}));
    const std::optional<xharness::WindowId> box =
        x.findWindow(board_window::kErrorCaption, board_window::kAppearDeadline);
    ASSERT_TRUE(box) << "no X window captioned " << board_window::kErrorCaption;
    ASSERT_TRUE(Focus(*box));
    ASSERT_TRUE(x.key(key));
    // The next box must not be looked for while this one is still on the screen. The X server may give the
    // next one the same window, so a box that stays is no failure.
    xharness::waitUntil([&] { return !x.windowVisible(*box); }, kAnsweredBoxDeadline);
  }

  // Nothing on the standard streams, which SDL sends to files beside the program: it removes them when
  // they stay empty.
  void ExpectNothingWritten() const {
    for (const char* stream : {"stdout.txt", "stderr.txt"}) {
      EXPECT_FALSE(std::filesystem::exists(prefix.hostPath(kProgramFolder, stream))) << stream << " was written";
    }
  }

  xharness::WinePrefix prefix{WINE_WORK_FOLDER};
  std::optional<xharness::WindowsProgramRun> run;
  size_t dialogsAnswered = 0;
  bool windowManager = false;
  xharness::PixelArea windowArea;  // the screen in the program's window
  xharness::PixelArea client;      // the screen where it is now, in the window or in full screen
};

}  // namespace windows_board
