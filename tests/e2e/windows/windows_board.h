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
// The folder of the prefix that the program is installed in, C:\board.
constexpr const char* kProgramFolder = "board";

inline bool IsBoardWindow(const xharness::WindowsWindow& shown) {
  return shown.caption == "Untitled" && shown.client.width == window_cells::kWidth &&
         shown.client.height == window_cells::kHeight;
}

class WindowsBoard : public board_window::WindowFixture {
 protected:
  // Runs the program from its own folder in the prefix; environment entries are added to Wine's.
  void Launch(const std::string& program, const std::vector<std::string>& environment = {},
              const std::vector<std::string>& arguments = {}) {
    Screen_InitTables();
    ASSERT_TRUE(std::filesystem::exists(program)) << "no Windows executable at " << program;
    run.emplace(WINE_LAUNCHER, prefix, x, prefix.install(program, kProgramFolder), arguments, environment);
  }

  // Launches the board and waits for its first pass in a window that has the focus. The X window is Wine's
  // frame; the board's screen is the client area that the launcher reports inside it.
  void StartBoard(const std::vector<std::string>& environment = {}, const std::vector<std::string>& arguments = {}) {
    ASSERT_NO_FATAL_FAILURE(Launch(DISPATCH_WINDOWS_BOARD, environment, arguments));
    const std::optional<xharness::WindowsWindow> shown = run->waitWindow(IsBoardWindow, kFirstWindowDeadline);
    ASSERT_TRUE(shown) << "no 640 x 480 board window:\n" << run->log();
    window = x.findWindow("Untitled", board_window::kAppearDeadline);
    ASSERT_TRUE(window) << "no X window for the board";
    const std::optional<xharness::WindowGeometry> frame = x.windowGeometry(*window);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, shown->frameWidth) << "the X window is not the whole frame";
    ASSERT_EQ(frame->height, shown->frameHeight) << "the X window is not the whole frame";
    client = shown->client;
    ASSERT_TRUE(x.focus(*window));
    ASSERT_TRUE(ShowsMarkAt(12, 34)) << "the board's first pass did not show:" << Rows(1, 30);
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

  // Nothing on the standard streams, which SDL sends to files beside the program: it removes them when
  // they stay empty.
  void ExpectNothingWritten() const {
    for (const char* stream : {"stdout.txt", "stderr.txt"}) {
      EXPECT_FALSE(std::filesystem::exists(prefix.hostPath(kProgramFolder, stream))) << stream << " was written";
    }
  }

  xharness::WinePrefix prefix{WINE_WORK_FOLDER};
  std::optional<xharness::WindowsProgramRun> run;
  xharness::PixelArea client;
};

}  // namespace windows_board
