// The error dialog in a real X server: found by its caption, answered with the keyboard, acted on.
#include <gtest/gtest.h>

#include "harness/xserver_harness.h"

namespace {

using namespace std::chrono_literals;

class ErrorDialog : public ::testing::Test {
 protected:
  // Runs the probe with a body that raises an error; the dialog of that caption must appear.
  void Start(const std::string& body, const std::string& caption) {
    run.emplace(FRAME_PROBE_BINARY, std::vector<std::string>{body}, x.environment({"SDL_AUDIODRIVER=dummy"}));
    dialog = x.findWindow(caption, 10s);
    ASSERT_TRUE(dialog) << run->stderrText();
    ASSERT_TRUE(x.focus(*dialog));
  }
  bool Printed(const std::string& line) const { return run->stdoutText().find(line + "\n") != std::string::npos; }
  bool WaitUntilPrinted(const std::string& line) const {
    return xharness::waitUntil([&] { return Printed(line); }, 10s);
  }
  // What a window manager's close box does to the program's window.
  bool CloseMainWindow() const {
    const auto window = x.findWindow("Untitled", 10s);
    return window && x.closeWindow(*window);
  }

  xharness::XServer x;
  std::optional<xharness::ProgramRun> run;
  std::optional<xharness::WindowId> dialog;
};

TEST_F(ErrorDialog, YesGoesOnWithTheNextStatement) {
  Start("error", "Unhandled Error #5");
  EXPECT_TRUE(Printed("line 115 ran"));
  EXPECT_FALSE(Printed("line 117 ran"));  // the program thread waits for the answer
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(WaitUntilPrinted("line 117 ran"));
  EXPECT_TRUE(xharness::waitUntil([&] { return !x.windowExists(*dialog); }, 10s));
  EXPECT_TRUE(run->isRunning());
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_EQ(run->waitExit(10s), 0);
}

TEST_F(ErrorDialog, NoEndsTheProcessWithStatusZeroWithoutAnotherStatement) {
  Start("error", "Unhandled Error #5");
  ASSERT_TRUE(x.key("n"));
  EXPECT_EQ(run->waitExit(10s), 0);
  EXPECT_FALSE(Printed("line 117 ran"));
  EXPECT_EQ(run->stderrText(), "");
}

TEST_F(ErrorDialog, ClosingTheWindowWaitsForTheAnswer) {
  Start("error", "Unhandled Error #5");
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_FALSE(run->waitExit(500ms));
  ASSERT_TRUE(x.focus(*dialog));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_EQ(run->waitExit(10s), 0) << "dialog still there: " << x.windowExists(*dialog) << "\n" << run->stdoutText();
}

TEST_F(ErrorDialog, LostDialogConnectionCountsAsYes) {
  Start("error", "Unhandled Error #5");
  ASSERT_TRUE(x.xdotool({"windowkill", std::to_string(*dialog)}));
  EXPECT_TRUE(WaitUntilPrinted("line 117 ran"));
  EXPECT_TRUE(run->isRunning());
  ASSERT_TRUE(CloseMainWindow());
  EXPECT_EQ(run->waitExit(10s), 0);
  EXPECT_EQ(run->stderrText(), "");
}

TEST_F(ErrorDialog, CriticalErrorShowsItsBoxAndEndsWithStatusOne) {
  Start("critical", "Critical Error #1");
  ASSERT_TRUE(x.key("Return"));
  EXPECT_EQ(run->waitExit(10s), 1);
  EXPECT_FALSE(Printed("line 21 ran"));
  EXPECT_EQ(run->stderrText(), "");
}

// Without a display for the box (the video on SDL's dummy driver, no X server named), the box's
// caption and text are the one thing on the standard error stream.
TEST(CriticalError, WithoutABoxLeavesItsCaptionAndTextOnStandardError) {
  xharness::ProgramRun run(FRAME_PROBE_BINARY, {"critical"},
                           {"DISPLAY", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(run.waitExit(10s), 1);
  EXPECT_EQ(run.stderrText(), "Critical Error #1: Out of memory\n");
  EXPECT_EQ(run.stdoutText(), "");
}

// The critical box over the window in full screen, in a server with two full-screen modes for the
// 640 x 400 start-up picture (720 x 480 the closest, 1024 x 768 the closest 4:3), without a window
// manager: it gets the keyboard although the full-screen window holds the grabs.
TEST(CriticalError, BoxIsAnsweredInEitherFullScreenState) {
  for (int altEnters = 1; altEnters <= 2; ++altEnters) {
    xharness::XServer x(std::vector<xharness::VideoMode>{{1024, 768}, {720, 480}});
    xharness::ProgramRun run(FRAME_PROBE_BINARY, {"critical-on-key"}, x.environment({"SDL_AUDIODRIVER=dummy"}));
    const auto window = x.findWindow("Untitled", 10s);
    ASSERT_TRUE(window) << run.stderrText();
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", std::to_string(*window), "320", "200"}));
    // Each Alt+Enter once the one before has taken effect: first 720 x 480, then 1024 x 768.
    for (const int fullScreenWidth : {720, 1024}) {
      if (fullScreenWidth == 1024 && altEnters == 1) break;
      ASSERT_TRUE(x.key("alt+Return"));
      ASSERT_TRUE(xharness::waitUntil(
          [&] {
            const auto geometry = x.windowGeometry(*window);
            return geometry && geometry->width == fullScreenWidth;
          },
          10s))
          << "no full screen " << fullScreenWidth << " wide";
    }
    // A key typed while SDL is still setting up its full-screen window can go astray: typed again
    // until the box shows.
    std::optional<xharness::WindowId> box;
    ASSERT_TRUE(xharness::waitUntil(
        [&] {
          box = x.findWindow("Critical Error #1", 500ms);
          return box || !x.key("space");
        },
        10s));
    ASSERT_TRUE(box) << run.stderrText();
    EXPECT_FALSE(run.waitExit(300ms));
    ASSERT_TRUE(x.key("Return"));
    EXPECT_EQ(run.waitExit(10s), 1) << "after " << altEnters << " Alt+Enter";
    EXPECT_EQ(run.stderrText(), "");
  }
}

}  // namespace
