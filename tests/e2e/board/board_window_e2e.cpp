// The board on every target: its first screen pixel for pixel, the whole image after one changed cell,
// keys that move the cursor, change the speed and park a unit, a call typed and erased, the error dialog
// answered Yes and then No, and the close box during a prompt where the window has one.
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/board/running_board.h"
#include "harness/png_pictures.h"

namespace {

using namespace std::chrono_literals;
using e2e::NamedKey;
using e2e::Picture;
using window_cells::CellOf;
using window_cells::TextOf;

// Call slot 2 on the call board: rows 19 to 21 from column 66.
bool ShowsSlotTwo(const Picture& picture, const std::array<std::string, 3>& lines) {
  for (int line = 0; line < 3; ++line) {
    if (TextOf(picture, 19 + line, 66, 15) != lines[static_cast<size_t>(line)]) return false;
  }
  return true;
}

class BoardWindow : public e2e::BoardScenario {};

TEST_P(BoardWindow, FirstScreenMatchesTheExpectedBoard) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  size_t differences = 0;
  EXPECT_TRUE(ShowsTheFirstScreen(&differences))
      << differences << " pixels differ from the expected board:" << Rows(1, 30);
  EXPECT_TRUE(ShootUntil([](const Picture& shot) { return IsTime(ClockOf(shot)); }))
      << "clock field reads \"" << (lastPicture ? ClockOf(*lastPicture) : "") << "\"";

  // DISPATCH_SCREENSHOT names a file for a picture of the first screen with every cell whole, the clock too.
  if (const char* screenshotFile = std::getenv("DISPATCH_SCREENSHOT")) {
    ASSERT_TRUE(ShootUntil([](const Picture& shot) { return IsFirstScreen(shot) && IsTime(ClockOf(shot)); }))
        << "no settled first screen for " << screenshotFile;
    EXPECT_TRUE(xharness::WritePngFile(*lastPicture, screenshotFile)) << "cannot write " << screenshotFile;
  }
}

// "9" changes one cell, the speed's digit: the window then shows the whole image, that cell and every
// other, though only the rows that changed were handed on.
TEST_P(BoardWindow, AfterOneChangedCellTheWindowShowsTheWholeImage) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  expected::Screen screen = expected::FirstPassScreen();
  screen.put(2, 28, expected::SpeedField(2), expected::kWhite);
  ASSERT_TRUE(board->type("9"));
  size_t differences = 0;
  EXPECT_TRUE(ShowsTheScreen(screen, &differences))
      << differences << " pixels differ from the board at speed 2:" << Rows(1, 30);
}

TEST_P(BoardWindow, TypedKeysMoveTheCursorChangeTheSpeedAndParkAUnit) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(board->type("6"));
  EXPECT_TRUE(ShootUntil([](const Picture& picture) {
    return IsMark(picture, 12, 35) && Shows(picture, 12, 34, '+', expected::kGreen);
  })) << "the cursor did not move right:"
      << Rows(11, 13);
  ASSERT_TRUE(board->type("9"));
  EXPECT_TRUE(ShowsText(2, 28, expected::SpeedField(2))) << Rows(2, 2);
  ASSERT_TRUE(board->type("2"));
  EXPECT_TRUE(ShowsMarkAt(14, 35)) << "the cursor did not move two rows down:" << Rows(12, 15);

  ASSERT_TRUE(board->type("A"));
  EXPECT_TRUE(ShootUntil([](const Picture& picture) {
    return TextOf(picture, 25, 1, 8) == "101 HERE" && CellOf(picture, 25, 1).color == expected::kGreen &&
           IsMark(picture, 14, 35) && Shows(picture, 23, 59, '+', expected::kGreen);
  })) << "unit 101 did not park at the cursor:"
      << Rows(23, 26);
}

TEST_P(BoardWindow, TypedCallShowsOnTheCallBoardAndEraseRemovesIt) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(EnterCall("2", {"FIRE", "HOUSE", "222"})) << Rows(19, 22);
  EXPECT_TRUE(ShootUntil([](const Picture& picture) {
    return ShowsSlotTwo(picture, {"PLACE-FIRE     ", "TYPE -HOUSE    ", "UNITS-222 _ _ _"}) && IsMark(picture, 12, 34);
  })) << "the call did not reach slot 2:"
      << Rows(18, 22);

  ASSERT_TRUE(TypeErase("2"));
  EXPECT_TRUE(ShootUntil([](const Picture& picture) {
    return ShowsSlotTwo(picture, {"PLACE-         ", "TYPE -         ", "UNITS-_ _ _ _ _"}) && IsMark(picture, 12, 34);
  })) << "the erase did not empty slot 2:"
      << Rows(18, 22);
}

// Off the grid both the new mark (line 116) and the wiping of the old one at the start of the next pass
// (line 64) fail; which is reported first depends on where in its pass the board read the key. Yes goes on
// with the statements after the failed one, to the other placement.
TEST_P(BoardWindow, OffTheGridOpensTheErrorDialogYesGoesOnNoEnds) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  const std::string line116 = "Line:116\nIllegal function call\nContinue?";
  const std::string line64 = "Line:64\nIllegal function call\nContinue?";
  const std::optional<e2e::Box> first = board->waitBox(e2e::kAppearDeadline);
  ASSERT_TRUE(first) << "no error dialog:\n" << board->log();
  EXPECT_EQ(first->caption, e2e::kErrorCaption);
  if (first->text) {
    EXPECT_TRUE(*first->text == line116 || *first->text == line64) << *first->text;
  }
  if (first->buttons) {
    EXPECT_EQ(*first->buttons, (std::vector<std::string>{"Yes", "No"}));
  }

  ASSERT_TRUE(board->answerBox(NamedKey::Enter));
  const std::optional<e2e::Box> next = board->waitBox(e2e::kAppearDeadline);
  ASSERT_TRUE(next) << "Yes did not go on to the report of the next pass:\n" << board->log();
  EXPECT_EQ(next->caption, e2e::kErrorCaption);
  if (first->text && next->text) {
    EXPECT_EQ(*next->text, *first->text == line116 ? line64 : line116);
  }
  EXPECT_FALSE(board->waitEnd(0ms)) << "Yes ended the board";

  ASSERT_TRUE(board->answerBox('n'));
  ExpectEnd(0);
  ExpectNothingWritten();
}

INSTANTIATE_TEST_SUITE_P(, BoardWindow, e2e::OnTargets(), e2e::TargetName);

// The targets whose window has a close box.
class ClosedBoardWindow : public e2e::BoardScenario {};

TEST_P(ClosedBoardWindow, DuringAPromptEndsWithStatusZeroAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(board->type("K"));
  ASSERT_TRUE(ShowsText(19, 1, e2e::kSlotPrompt)) << "no prompt on row 19:" << Rows(18, 20);
  CloseAndExpectStatusZero();
}

INSTANTIATE_TEST_SUITE_P(, ClosedBoardWindow, e2e::OnTargets({e2e::Platform::X11, e2e::Platform::Windows}),
                         e2e::TargetName);

}  // namespace
