// The cursor and the units off the grid: error 5 reported with the statement's line number, and
// the scrolling of a cursor on the bottom rows.
#include "board_fixture.h"

namespace {

using BoardOffGrid = BoardTest;

struct OffGridCase {
  const char* name;
  float speed;
  char key;
  float row;
  float column;
};

// From row 12, column 34, each key leaves the grid by one cell.
const OffGridCase kOffGridCases[] = {
    {"row 0", 12, '8', 0, 34},
    {"row 31", 19, '2', 31, 34},
    {"column 0", 34, '4', 12, 0},
    {"column 81", 47, '6', 12, 81},
};

TEST_F(BoardOffGrid, ReportsLine116InThePassAndLine64FromTheNext) {
  for (const OffGridCase& offGrid : kOffGridCases) {
    SCOPED_TRACE(offGrid.name);
    resetBoard();
    board.speed = offGrid.speed;
    press(std::string(1, offGrid.key));
    passes(1);
    EXPECT_EQ(board.cursorRow, offGrid.row);
    EXPECT_EQ(board.cursorColumn, offGrid.column);
    ASSERT_EQ(shownQuestions.size(), 1u);
    EXPECT_EQ(shownQuestions[0].caption, "Unhandled Error #5");
    EXPECT_EQ(shownQuestions[0].text, IllegalCallAt(116));
    EXPECT_EQ(pendingError.load(), 0);

    shownQuestions.clear();
    passes(2);
    ASSERT_EQ(shownQuestions.size(), 4u);
    for (size_t report = 0; report < 4; ++report) {
      EXPECT_EQ(shownQuestions[report].caption, "Unhandled Error #5");
      EXPECT_EQ(shownQuestions[report].text, IllegalCallAt(report % 2 == 0 ? 64 : 116)) << "report " << report;
    }
  }
}

// After a failed placement the mark is printed where the text position stands: for line 116
// below unit 10's marker (row 23, column 59), for line 64 on row 28, invisible in colour 0.
TEST_F(BoardOffGrid, MarkLandsWhereThePreviousPrintLeftTheTextPosition) {
  board.speed = 19;
  press("2");
  passes(2);
  EXPECT_EQ(cell(24, 1).character, 'O');
  EXPECT_EQ(cell(24, 1).foreColor, expected::kRed);
  EXPECT_TRUE(cell(28, 1).blank);
  EXPECT_TRUE(cell(12, 34).blank == false && cell(12, 34).character == '+');  // the units are uncovered
}

TEST_F(BoardOffGrid, BackOnTheGridTheReportsStop) {
  board.speed = 19;
  press("2");
  passes(2);
  board.speed = 1;
  for (int step = 0; step < 19; ++step) {
    press("8");
    passes(1);
  }
  shownQuestions.clear();
  passes(2);
  EXPECT_TRUE(shownQuestions.empty());
  EXPECT_EQ(board.cursorRow, 12.0f);
  EXPECT_EQ(cell(12, 34).character, 'O');
}

// A unit parked off the grid makes its marker placement fail in every pass, with its own line.
TEST_F(BoardOffGrid, UnitParkedOffTheGridReportsItsMarkerLine) {
  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    resetBoard();
    board.unitRow[unit - 1] = 31;
    passes(2);
    ASSERT_EQ(shownQuestions.size(), 2u);
    EXPECT_EQ(shownQuestions[1].text, IllegalCallAt(75 + 2 * unit));
  }
}

TEST_F(BoardOffGrid, NoticeOfAUnitParkedOffTheGridIsStillDrawn) {
  board.cursorColumn = 81;
  board.unitColumn[7] = 81;
  board.unitRow[7] = 12;
  passes(1);
  EXPECT_EQ(cells(25, 1, 8), "101 HERE");
  ASSERT_EQ(shownQuestions.size(), 3u);
  EXPECT_EQ(shownQuestions[0].text, IllegalCallAt(64));
  EXPECT_EQ(shownQuestions[1].text, IllegalCallAt(91));
  EXPECT_EQ(shownQuestions[2].text, IllegalCallAt(116));
}

// Beyond the range of a whole number a placement still fails like any other off the grid.
TEST_F(BoardOffGrid, HugeCoordinatesStayOffTheGrid) {
  board.cursorRow = 1e20f;
  board.cursorColumn = -1e20f;
  passes(1);
  ASSERT_EQ(shownQuestions.size(), 2u);
  EXPECT_EQ(shownQuestions[0].text, IllegalCallAt(64));
  EXPECT_EQ(shownQuestions[1].text, IllegalCallAt(116));
}

using BoardBottomRows = BoardTest;

// Each of the two marks ends its line on row 29 or 30, and each line break there scrolls rows
// 1 to 29 up one row: the pass leaves the board two rows higher, row 30 untouched.
TEST_F(BoardBottomRows, CursorOnRow29Or30ScrollsTwoRowsPerPass) {
  for (const float cursorRow : {29.0f, 30.0f}) {
    SCOPED_TRACE("cursor row " + std::to_string(cursorRow));
    resetBoard();
    board.cursorRow = cursorRow;
    passes(1);
    EXPECT_TRUE(shownQuestions.empty());
    EXPECT_EQ(row(1), std::string(expected::kMapRows[0].text) + " ");   // map row 3
    EXPECT_EQ(row(9), std::string(expected::kMapRows[8].text) + "  ");  // map row 11
    // The units' markers went on after the first scroll, the red mark before the second.
    EXPECT_EQ(cell(11, 34).character, '+');
    EXPECT_EQ(cell(22, 59).character, '+');
    const int markRow = cursorRow == 29 ? 28 : 30;
    EXPECT_EQ(cell(markRow, 34).character, 'O');
    EXPECT_EQ(cell(markRow, 34).foreColor, expected::kRed);
    EXPECT_TRUE(cell(29, 34).blank);
  }
}

}  // namespace
