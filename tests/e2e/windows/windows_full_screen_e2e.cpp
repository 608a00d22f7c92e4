// The Windows board in full screen under Wine, in both ways a Linux user runs Wine: Wine drawing the frames
// without a window manager (the tests' own prefix), and Wine's default settings under a window manager
// (openbox). Xorg offers the board's 640 x 480 picture two modes, 720 x 480 the closest and 1024 x 768 the
// closest 4:3: Alt+Enter goes through both and back to the window with the board going on, the error
// dialog is answered in full screen, and Break ends the board in the window and in full screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "windows_board.h"

namespace {

using namespace std::chrono_literals;
using windows_board::WindowsBoard;

struct WineSetUp {
  const char* name;
  bool windowManager;
};

constexpr WineSetUp kSetUps[] = {{"WinesFrames", false}, {"WinesDefaultsUnderAWindowManager", true}};

void PrintTo(const WineSetUp& setUp, std::ostream* out) { *out << setUp.name; }

std::string SetUpName(const ::testing::TestParamInfo<WineSetUp>& setUp) { return setUp.param.name; }

const xharness::VideoMode kClosest{720, 480};
const xharness::VideoMode kFourByThree{1024, 768};

class WindowsFullScreen : public WindowsBoard {
 protected:
  WindowsFullScreen() : WindowsBoard(std::vector<xharness::VideoMode>{kFourByThree, kClosest}) {}

  void StartIn(const WineSetUp& setUp) {
    if (setUp.windowManager) {
      ASSERT_NO_FATAL_FAILURE(UseWinesDefaultsUnderAWindowManager());
    }
    ASSERT_NO_FATAL_FAILURE(StartBoard());
  }

  // Alt+Enter, and the board on: in full screen its window covers the mode's screen from the top-left
  // corner with the picture in its middle, in the window the picture is the client area it was.
  bool StepTo(const xharness::VideoMode& mode) { return x.key("alt+Return") && InFullScreenAt(mode); }

  bool InFullScreenAt(const xharness::VideoMode& mode) {
    const bool covers = xharness::waitUntil(
        [&] {
          const std::optional<xharness::WindowGeometry> shown = x.windowGeometry(*window);
          return shown && shown->x == 0 && shown->y == 0 && shown->width == mode.width && shown->height == mode.height;
        },
        board_window::kAppearDeadline);
    client = {(mode.width - window_cells::kWidth) / 2, (mode.height - window_cells::kHeight) / 2, window_cells::kWidth,
              window_cells::kHeight};
    return covers && ShowsMarkAt(12, 34);
  }

  bool StepToTheWindow() {
    if (!x.key("alt+Return")) return false;
    client = windowArea;
    // As wide as the client area again, with the frame that Wine draws on either side where it draws one.
    return xharness::waitUntil(
               [&] {
                 const std::optional<xharness::WindowGeometry> shown = x.windowGeometry(*window);
                 return shown && shown->width == windowArea.x * 2 + windowArea.width;
               },
               board_window::kAppearDeadline) &&
           ShowsMarkAt(12, 34);
  }

  bool Alive() { return !run->waitEnd(0ms).has_value(); }
};

class FullScreenCycle : public WindowsFullScreen, public ::testing::WithParamInterface<WineSetUp> {};

TEST_P(FullScreenCycle, GoesThroughBothModesAndBackToTheWindowWithTheBoardGoingOn) {
  ASSERT_NO_FATAL_FAILURE(StartIn(GetParam()));
  ASSERT_TRUE(StepTo(kClosest)) << "not in full screen at 720 x 480:" << Rows(11, 13) << "\n" << run->log();
  ASSERT_TRUE(StepTo(kFourByThree)) << "not in full screen at 1024 x 768:" << Rows(11, 13) << "\n" << run->log();
  ASSERT_TRUE(StepToTheWindow()) << "not back in the window:" << Rows(11, 13) << "\n" << run->log();
  ASSERT_TRUE(x.type("6"));
  EXPECT_TRUE(ShowsMarkAt(12, 35)) << "keys no longer reach the board:" << Rows(11, 13);
  EXPECT_TRUE(Alive()) << run->log();
}

// While a box is up the system minimises the full-screen window; Yes brings it back in full screen, and the
// board goes on with the next report, of line 64. No ends the board.
TEST_P(FullScreenCycle, ErrorDialogIsAnsweredInFullScreen) {
  ASSERT_NO_FATAL_FAILURE(StartIn(GetParam()));
  ASSERT_TRUE(StepTo(kClosest)) << "not in full screen:" << Rows(11, 13) << "\n" << run->log();
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  ASSERT_NO_FATAL_FAILURE(AnswerErrorDialog("Line:116", "Return"));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorDialog("Line:64", "n"));
  ExpectEndsWithCode(0);
  // The launcher's reports between the two boxes: the board's window covering the mode again.
  bool betweenTheBoxes = false;
  bool backInFullScreen = false;
  for (const xharness::WindowsWindow& report : run->windows()) {
    if (report.caption == board_window::kErrorCaption) {
      if (betweenTheBoxes && report.text.rfind("Line:64", 0) == 0) break;
      betweenTheBoxes = true;
    } else if (betweenTheBoxes && report.caption == "Untitled") {
      backInFullScreen =
          backInFullScreen || (report.frameWidth == kClosest.width && report.frameHeight == kClosest.height);
    }
  }
  EXPECT_TRUE(backInFullScreen) << run->log();
}

INSTANTIATE_TEST_SUITE_P(WineSetUps, FullScreenCycle, ::testing::ValuesIn(kSetUps), SetUpName);

// Ctrl+Pause is Break: Windows reports it as its Cancel key, which may bring the character of Ctrl+C.
struct BreakCase {
  const char* name;
  WineSetUp setUp;
  bool fullScreen;
};

void PrintTo(const BreakCase& test, std::ostream* out) { *out << test.name; }

class BreakKey : public WindowsFullScreen, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakKey, CtrlPauseEndsTheBoardWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartIn(GetParam().setUp));
  if (GetParam().fullScreen) {
    ASSERT_TRUE(StepTo(kClosest)) << "not in full screen:" << Rows(11, 13);
  }
  ASSERT_TRUE(x.key("ctrl+Pause"));
  ExpectEndsWithCode(0);
}

INSTANTIATE_TEST_SUITE_P(WineSetUps, BreakKey,
                         ::testing::Values(BreakCase{"WinesFramesWindow", kSetUps[0], false},
                                           BreakCase{"WinesFramesFullScreen", kSetUps[0], true},
                                           BreakCase{"WinesDefaultsWindow", kSetUps[1], false},
                                           BreakCase{"WinesDefaultsFullScreen", kSetUps[1], true}),
                         [](const ::testing::TestParamInfo<BreakCase>& test) { return std::string(test.param.name); });

}  // namespace
