// The Windows board in full screen under Wine, in both ways a Linux user runs Wine: Wine drawing the frames
// without a window manager (the tests' own prefix), and Wine's default settings under a window manager
// (openbox). Xorg offers the board's 640 x 480 picture two modes, 720 x 480 the closest and 1024 x 768 the
// closest 4:3: Alt+Enter goes through both and back to the window with the board going on, the error
// dialog is answered in full screen, and Break ends the board in full screen, and in the window under a
// window manager (the board's scenarios end it in Wine's frames).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/board/running_board.h"
#include "e2e/windows/windows_board.h"

namespace {

using namespace std::chrono_literals;
using e2e::NamedKey;

struct WineSetUp {
  const char* name;
  bool windowManager;
};

constexpr WineSetUp kSetUps[] = {{"WinesFrames", false}, {"WinesDefaultsUnderAWindowManager", true}};

void PrintTo(const WineSetUp& setUp, std::ostream* out) { *out << setUp.name; }

std::string SetUpName(const ::testing::TestParamInfo<WineSetUp>& setUp) { return setUp.param.name; }

const xharness::VideoMode kClosest{720, 480};
const xharness::VideoMode kFourByThree{1024, 768};

class WindowsFullScreen : public e2e::TargetTest<e2e::WindowsBoard> {
 protected:
  WindowsFullScreen()
      : TargetTest(e2e::Platform::Windows,
                   std::make_unique<e2e::WindowsBoard>(e2e::Desktop{1, std::nullopt, {kFourByThree, kClosest}})) {}

  void StartIn(const WineSetUp& setUp) {
    if (setUp.windowManager) {
      ASSERT_TRUE(driver().useWinesDefaultsUnderAWindowManager()) << board->log();
    }
    ASSERT_NO_FATAL_FAILURE(StartBoard());
  }

  std::optional<xharness::WindowGeometry> Geometry() {
    return driver().server().windowGeometry(driver().boardWindow());
  }

  // Alt+Enter, and the board on: in full screen its window covers the mode's screen from the top-left
  // corner with the picture in its middle, in the window the picture is the client area it was.
  bool StepTo(const xharness::VideoMode& mode) { return AltEnter() && InFullScreenAt(mode); }

  bool InFullScreenAt(const xharness::VideoMode& mode) {
    const bool covers = xharness::waitUntil(
        [&] {
          const std::optional<xharness::WindowGeometry> shown = Geometry();
          return shown && shown->x == 0 && shown->y == 0 && shown->width == mode.width && shown->height == mode.height;
        },
        e2e::kAppearDeadline);
    driver().readScreenAt({(mode.width - window_cells::kWidth) / 2, (mode.height - window_cells::kHeight) / 2,
                           window_cells::kWidth, window_cells::kHeight});
    return covers && ShowsMarkAt(12, 34);
  }

  bool StepToTheWindow() {
    if (!AltEnter()) return false;
    const xharness::PixelArea inWindow = driver().windowArea();
    driver().readScreenAt(inWindow);
    // As wide as the client area again, with the frame that Wine draws on either side where it draws one.
    return xharness::waitUntil(
               [&] {
                 const std::optional<xharness::WindowGeometry> shown = Geometry();
                 return shown && shown->width == inWindow.x * 2 + inWindow.width;
               },
               e2e::kAppearDeadline) &&
           ShowsMarkAt(12, 34);
  }

  bool AltEnter() { return board->press(NamedKey::Enter, e2e::kAlt); }

  // Waits for the next report of the error dialog, which must read lineText, and answers it with key.
  void AnswerErrorDialog(const std::string& lineText, e2e::Key key) {
    const std::optional<e2e::Box> box = board->waitBox(e2e::kAppearDeadline);
    ASSERT_TRUE(box) << "no error dialog:\n" << board->log();
    EXPECT_EQ(box->caption, e2e::kErrorCaption);
    EXPECT_EQ(box->text, lineText + "\nIllegal function call\nContinue?");
    EXPECT_EQ(box->buttons, (std::vector<std::string>{"Yes", "No"}));
    ASSERT_TRUE(board->answerBox(key));
  }
};

class FullScreenCycle : public WindowsFullScreen, public ::testing::WithParamInterface<WineSetUp> {};

TEST_P(FullScreenCycle, GoesThroughBothModesAndBackToTheWindowWithTheBoardGoingOn) {
  ASSERT_NO_FATAL_FAILURE(StartIn(GetParam()));
  ASSERT_TRUE(StepTo(kClosest)) << "not in full screen at 720 x 480:" << Rows(11, 13) << "\n" << board->log();
  ASSERT_TRUE(StepTo(kFourByThree)) << "not in full screen at 1024 x 768:" << Rows(11, 13) << "\n" << board->log();
  ASSERT_TRUE(StepToTheWindow()) << "not back in the window:" << Rows(11, 13) << "\n" << board->log();
  ASSERT_TRUE(board->type("6"));
  EXPECT_TRUE(ShowsMarkAt(12, 35)) << "keys no longer reach the board:" << Rows(11, 13);
  EXPECT_FALSE(board->waitEnd(0ms)) << board->log();
}

// While a box is up the system minimises the full-screen window; Yes brings it back in full screen, and the
// board goes on with the next report, of line 64. No ends the board.
TEST_P(FullScreenCycle, ErrorDialogIsAnsweredInFullScreen) {
  ASSERT_NO_FATAL_FAILURE(StartIn(GetParam()));
  ASSERT_TRUE(StepTo(kClosest)) << "not in full screen:" << Rows(11, 13) << "\n" << board->log();
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  ASSERT_NO_FATAL_FAILURE(AnswerErrorDialog("Line:116", NamedKey::Enter));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorDialog("Line:64", 'n'));
  ExpectEnd(0);
  // The launcher's reports between the two boxes: the board's window covering the mode again.
  bool betweenTheBoxes = false;
  bool backInFullScreen = false;
  for (const xharness::WindowsWindow& report : driver().windows()) {
    if (report.caption == e2e::kErrorCaption) {
      if (betweenTheBoxes && report.text.rfind("Line:64", 0) == 0) break;
      betweenTheBoxes = true;
    } else if (betweenTheBoxes && report.caption == "Untitled") {
      backInFullScreen =
          backInFullScreen || (report.frameWidth == kClosest.width && report.frameHeight == kClosest.height);
    }
  }
  EXPECT_TRUE(backInFullScreen) << board->log();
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
  ASSERT_TRUE(board->press(NamedKey::Pause, e2e::kCtrl));
  ExpectEnd(0);
}

INSTANTIATE_TEST_SUITE_P(WineSetUps, BreakKey,
                         ::testing::Values(BreakCase{"WinesFramesFullScreen", kSetUps[0], true},
                                           BreakCase{"WinesDefaultsWindow", kSetUps[1], false},
                                           BreakCase{"WinesDefaultsFullScreen", kSetUps[1], true}),
                         [](const ::testing::TestParamInfo<BreakCase>& test) { return std::string(test.param.name); });

}  // namespace
