// What a pass of the board draws: the first screen cell by cell, the cursor cell, the call board.
#include <iterator>

#include "board_fixture.h"
#include "screen/screen_mode.h"
#include "screen/text_output.h"

namespace {

// The test's own map rows against the listed lengths and leading spaces, so that a typing slip
// in them cannot hide a slip in the board's.
TEST(ExpectedMapRows, HaveTheListedLengthsAndLeadingSpaces) {
  const size_t leadingSpaces[] = {0, 0, 0,  0,  0,  0,  0,  0,  0,  21, 36, 6, 5,
                                  4, 5, 25, 23, 22, 43, 23, 23, 23, 47, 28, 26};
  ASSERT_EQ(std::size(expected::kMapRows), std::size(leadingSpaces));
  for (size_t index = 0; index < std::size(expected::kMapRows); ++index) {
    const expected::MapRow& mapRow = expected::kMapRows[index];
    SCOPED_TRACE("row " + std::to_string(mapRow.row));
    EXPECT_EQ(mapRow.row, static_cast<int>(index) + 3);
    EXPECT_EQ(mapRow.text.size(), mapRow.length);
    EXPECT_EQ(mapRow.text.find_first_not_of(' '), mapRow.row == 27 ? std::string_view::npos : leadingSpaces[index]);
    const bool endsInSpace = mapRow.text.back() == ' ';
    EXPECT_EQ(endsInSpace, mapRow.row == 13 || mapRow.row == 27);
  }
  EXPECT_TRUE(expected::kMapRows[10].text.ends_with("CALL 1   "));
}

using BoardScreen = BoardTest;

TEST_F(BoardScreen, FirstPassMatchesEveryCell) {
  passes(1);
  const std::vector<std::string> differences = ScreenDifferences(expected::FirstPassScreen());
  EXPECT_TRUE(differences.empty()) << differences.size() << " cells differ, first: " << differences.front();
}

TEST_F(BoardScreen, PassesWithoutKeysRedrawTheSameBoard) {
  passes(4);  // the clock still shows 1:00 after four passes
  const std::vector<std::string> differences = ScreenDifferences(expected::FirstPassScreen());
  EXPECT_TRUE(differences.empty()) << differences.size() << " cells differ, first: " << differences.front();
}

TEST_F(BoardScreen, CursorLeavingTheUnitsUncoversTheirMarkerAndDropsTheirNotices) {
  press("6");
  passes(1);
  EXPECT_EQ(cell(12, 34).character, '+');
  EXPECT_EQ(cell(12, 34).foreColor, expected::kGreen);
  EXPECT_EQ(cell(12, 35).character, 'O');
  EXPECT_EQ(cell(12, 35).foreColor, expected::kRed);
  EXPECT_EQ(cells(18, 1, 8), "222 HERE");  // drawn before the key moved the cursor

  passes(1);
  for (int noticeRow = 18; noticeRow <= 24; ++noticeRow) {
    SCOPED_TRACE("row " + std::to_string(noticeRow));
    EXPECT_EQ(row(noticeRow).substr(0, 12), std::string(expected::kMapRows[noticeRow - 3].text.substr(0, 12)));
  }
}

TEST_F(BoardScreen, CursorBeyondTheMapTextLeavesNoTrail) {
  board.cursorRow = 12;
  board.cursorColumn = 60;  // row 12's map text ends at column 46
  passes(1);
  EXPECT_EQ(cell(12, 60).character, 'O');
  press("6");
  passes(1);
  EXPECT_TRUE(cell(12, 60).blank);
  EXPECT_EQ(cell(12, 61).character, 'O');
  EXPECT_EQ(cell(12, 61).foreColor, expected::kRed);
}

// The slot texts start at column 72; one that does not fit there goes to column 1 of the next row.
TEST_F(BoardScreen, SlotTextsFillColumns72To80OrMoveToTheNextRow) {
  board.slotPlace[0] = "ABCDEFGHI";
  board.slotType[0] = "STRUCTURE";
  board.slotUnits[0] = "101";
  board.slotPlace[1] = "BIKE SHOP!";
  board.cursorColumn = 60;  // off the units, whose notices would cover row 20
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    passes(1);
    EXPECT_EQ(cells(14, 66, 15), "PLACE-ABCDEFGHI");
    EXPECT_EQ(cells(15, 66, 15), "TYPE -STRUCTURE");
    EXPECT_EQ(cells(16, 66, 15), "UNITS-101 _ _ _");
    EXPECT_EQ(cells(19, 66, 15), "PLACE-         ");
    EXPECT_EQ(cells(20, 1, 12), "BIKE SHOP!  ");  // over the start of map row 20
    EXPECT_EQ(cell(20, 1).foreColor, expected::kWhite);
    EXPECT_EQ(cells(20, 23, 6), "P| * *");
  }
}

TEST_F(BoardScreen, SlotTextsAreDrawnInWhite) {
  board.slotUnits[2] = "222A";
  passes(1);
  EXPECT_EQ(cells(26, 66, 15), "UNITS-222A_ _ _");
  for (int column = 72; column <= 75; ++column) EXPECT_EQ(cell(26, column).foreColor, expected::kWhite);
}

// A wider field pushes its last space one column on; when it narrows again, the pass leaves
// that column as it was.
TEST_F(BoardScreen, SpeedFieldWidensAtTenAndLeavesTheFreedColumn) {
  board.speed = 10;
  passes(1);
  EXPECT_EQ(cells(2, 28, 11), "SPEED - 10 ");
  board.speed = 9;
  Screen_Locate(2, 38, 0, 0, 0, kArgFirst | kArgSecond);
  Text_Print("#", 0);
  passes(1);
  EXPECT_EQ(cells(2, 28, 11), "SPEED - 9 #");
}

TEST_F(BoardScreen, NegativeSpeedShowsItsSignInTheSpaceColumn) {
  board.speed = -1;
  passes(1);
  EXPECT_EQ(cells(2, 28, 10), "SPEED --1 ");
}

}  // namespace
