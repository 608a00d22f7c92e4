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
  bool Printed(const std::string& line) const {
    return run->stdoutText().find(line + "\n") != std::string::npos;
  }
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
  ASSERT_TRUE(x.key("Escape"));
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
  EXPECT_EQ(run->waitExit(10s), 0) << "dialog still there: " << x.windowExists(*dialog) << "\n"
                                   << run->stdoutText();
}

TEST_F(ErrorDialog, CriticalErrorShowsItsBoxAndEndsWithStatusOne) {
  Start("critical", "Critical Error #1");
  ASSERT_TRUE(x.key("Return"));
  EXPECT_EQ(run->waitExit(10s), 1);
  EXPECT_FALSE(Printed("line 21 ran"));
  EXPECT_EQ(run->stderrText(), "");
}

}  // namespace
