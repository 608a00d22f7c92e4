// The Windows board's error dialog under Wine: the system's message box, found by its caption, read through
// the launcher, and answered with keys through the X server. Only No ends the board.
#include <gtest/gtest.h>

#include "windows_board.h"

namespace {

using namespace std::chrono_literals;
using windows_board::WindowsBoard;

constexpr xharness::Milliseconds kAnsweredBoxDeadline = 3s;

class ErrorDialog : public WindowsBoard {
 protected:
  // Waits for the next report of the error dialog, which must read lineText, and answers it with key.
  void Answer(const std::string& lineText, const std::string& key) {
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
    ASSERT_TRUE(x.focus(*box));
    ASSERT_TRUE(x.key(key));
    // The next box must not be looked for while this one is still on the screen. The X server may give the
    // next one the same window, so a box that stays is no failure.
    xharness::waitUntil([&] { return !x.windowVisible(*box); }, kAnsweredBoxDeadline);
  }

  size_t dialogsAnswered = 0;
};

// Yes goes on with the next statement, so the next pass reports line 64, whose placement fails from then on.
// Escape closes the box without an answer, which counts as Yes; "n" is No.
TEST_F(ErrorDialog, OffTheGridReportsTheLineYesAndEscapeGoOnNoEndsWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  ASSERT_NO_FATAL_FAILURE(Answer("Line:116", "Return"));
  ASSERT_NO_FATAL_FAILURE(Answer("Line:64", "Escape"));
  ASSERT_NO_FATAL_FAILURE(Answer("Line:116", "n"));
  ExpectEndsWithCode(0);
  ExpectNothingWritten();
}

}  // namespace
