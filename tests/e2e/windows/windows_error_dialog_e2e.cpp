// The Windows board's error dialog under Wine, where Escape closes the system's message box without an
// answer: that counts as Yes, and the board goes on to the next report; "n" is No.
#include <gtest/gtest.h>

#include "e2e/board/running_board.h"
#include "e2e/windows/windows_board.h"

namespace {

class ErrorDialog : public e2e::TargetTest<e2e::WindowsBoard> {
 protected:
  ErrorDialog() : TargetTest(e2e::Platform::Windows) {}
};

TEST_F(ErrorDialog, EscapeGoesOnToTheNextReport) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  const std::optional<e2e::Box> first = board->waitBox(e2e::kAppearDeadline);
  ASSERT_TRUE(first && first->text) << "no error dialog:\n" << board->log();
  ASSERT_TRUE(board->answerBox(e2e::NamedKey::Escape));
  const std::optional<e2e::Box> next = board->waitBox(e2e::kAppearDeadline);
  ASSERT_TRUE(next && next->text) << "Escape did not go on to the next report:\n" << board->log();
  EXPECT_NE(*next->text, *first->text);
  ASSERT_TRUE(board->answerBox('n'));
  ExpectEnd(0);
  ExpectNothingWritten();
}

}  // namespace
