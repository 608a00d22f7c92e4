// The board clock: five passes a minute, the carry from 24:59 to 1:00, the width of the field.
#include "board_fixture.h"
#include "screen/screen_mode.h"
#include "screen/text_output.h"

namespace {

using BoardClock = BoardTest;

struct ClockCase {
  int passCount;
  int hour;
  int tenMinutes;
  int minutes;
};

TEST_F(BoardClock, AdvancesOneMinuteEveryFivePasses) {
  const ClockCase cases[] = {{1, 1, 0, 0}, {4, 1, 0, 0}, {5, 1, 0, 1}, {50, 1, 1, 0}, {300, 2, 0, 0}, {7200, 1, 0, 0}};
  int passesRun = 0;
  for (const ClockCase& want : cases) {
    SCOPED_TRACE("after " + std::to_string(want.passCount) + " passes");
    passes(want.passCount - passesRun);
    passesRun = want.passCount;
    EXPECT_EQ(board.hour, static_cast<float>(want.hour));
    EXPECT_EQ(board.tenMinutes, static_cast<float>(want.tenMinutes));
    EXPECT_EQ(board.minutes, static_cast<float>(want.minutes));
    // The clock is drawn after it has advanced, in the same pass.
    EXPECT_EQ(cells(1, 28, 17), expected::ClockField(want.hour, want.tenMinutes, want.minutes));
  }
}

TEST_F(BoardClock, OnePassCarries2459To100) {
  board.hour = 24;
  board.tenMinutes = 5;
  board.minutes = 9;
  board.passCount = 4;
  passes(1);
  EXPECT_EQ(board.hour, 1.0f);
  EXPECT_EQ(board.tenMinutes, 0.0f);
  EXPECT_EQ(board.minutes, 0.0f);
  EXPECT_EQ(board.passCount, 0.0f);
  EXPECT_EQ(cells(1, 28, 17), expected::ClockField(1, 0, 0));
}

TEST_F(BoardClock, HourTenWidensTheFieldAndOneDigitLeavesTheFreedColumn) {
  board.hour = 9;
  board.tenMinutes = 5;
  board.minutes = 9;
  board.passCount = 4;
  passes(1);
  EXPECT_EQ(cells(1, 28, 18), "CLOCK - 10 : 0  0 ");
  EXPECT_EQ(cell(1, 46).character, 'A');  // the legend starts right after the wider field

  // Mark the field's last column; a pass with a one-digit hour must not reach it.
  board.hour = 1;
  Screen_Locate(1, 45, 0, 0, 0, kArgFirst | kArgSecond);
  Text_Print("#", 0);
  passes(1);
  EXPECT_EQ(cells(1, 28, 18), expected::ClockField(1, 0, 0) + "#");
}

TEST_F(BoardClock, HourThirteenIsDrawnAsTwoDigitsBeforeTheMinutes) {
  board.hour = 13;
  board.tenMinutes = 4;
  board.minutes = 7;
  passes(1);
  EXPECT_EQ(cells(1, 28, 18), "CLOCK - 13 : 4  7 ");
}

}  // namespace
