// The Windows board's error dialog under Wine: the system's message box, found by its caption, read through
// the launcher, and answered with keys through the X server. Only No ends the board.
#include <gtest/gtest.h>

#include "windows_board.h"

namespace {

using ErrorDialog = windows_board::WindowsBoard;

// Yes goes on with the next statement, so the next pass reports line 64, whose placement fails from then on.
// Escape closes the box without an answer, which counts as Yes; "n" is No.
TEST_F(ErrorDialog, OffTheGridReportsTheLineYesAndEscapeGoOnNoEndsWithCodeZero) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  ASSERT_NO_FATAL_FAILURE(AnswerErrorDialog("Line:116", "Return"));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorDialog("Line:64", "Escape"));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorDialog("Line:116", "n"));
  ExpectEndsWithCode(0);
  ExpectNothingWritten();
}

}  // namespace
