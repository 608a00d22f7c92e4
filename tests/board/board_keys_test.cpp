// The key table: movement and speed keys, the unit keys, and keys that match nothing.
#include <array>

#include "board_fixture.h"

namespace {

using BoardKeys = BoardTest;

TEST_F(BoardKeys, StartUpSetsTheClockCursorSpeedAndUnits) {
  EXPECT_EQ(board.hour, 1.0f);
  EXPECT_EQ(board.tenMinutes, 0.0f);
  EXPECT_EQ(board.minutes, 0.0f);
  EXPECT_EQ(board.cursorRow, 12.0f);
  EXPECT_EQ(board.cursorColumn, 34.0f);
  EXPECT_EQ(board.speed, 1.0f);
  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    EXPECT_EQ(board.unitRow[unit - 1], unit <= 7 ? 12.0f : 23.0f);
    EXPECT_EQ(board.unitColumn[unit - 1], unit <= 7 ? 34.0f : 59.0f);
  }
  EXPECT_EQ(board.passCount, 0.0f);
}

struct MoveCase {
  char key;
  float speed;
  float row;
  float column;
};

// From row 12, column 34. A speed of 0 stands still; a negative speed turns every direction round.
TEST_F(BoardKeys, MovementKeysMoveTheCursorBySpeed) {
  const MoveCase cases[] = {
      {'2', 1, 13, 34},  {'4', 1, 12, 33},  {'6', 1, 12, 35},  {'8', 1, 11, 34},   // down, left, right, up
      {'2', 6, 18, 34},  {'4', 6, 12, 28},  {'6', 6, 12, 40},  {'8', 6, 6, 34},    // six cells a key
      {'2', 0, 12, 34},  {'4', 0, 12, 34},  {'6', 0, 12, 34},  {'8', 0, 12, 34},   // standing still
      {'2', -1, 11, 34}, {'4', -1, 12, 35}, {'6', -1, 12, 33}, {'8', -1, 13, 34},  // turned round
  };
  for (const MoveCase& move : cases) {
    SCOPED_TRACE(std::string("key ") + move.key + " at speed " + std::to_string(move.speed));
    board.cursorRow = 12;
    board.cursorColumn = 34;
    board.speed = move.speed;
    press(std::string(1, move.key));
    passes(1);
    EXPECT_EQ(board.cursorRow, move.row);
    EXPECT_EQ(board.cursorColumn, move.column);
    EXPECT_EQ(board.speed, move.speed);
    const Cell mark = cell(static_cast<int>(move.row), static_cast<int>(move.column));
    EXPECT_EQ(mark.character, 'O');
    EXPECT_EQ(mark.foreColor, expected::kRed);
  }
}

TEST_F(BoardKeys, ThreeSlowsDownPastZero) {
  press("3");
  passes(1);
  EXPECT_EQ(board.speed, 0.0f);
  EXPECT_EQ(cells(2, 28, 10), "SPEED - 1 ");  // drawn before the key was read
  press("3");
  passes(1);
  EXPECT_EQ(board.speed, -1.0f);
  EXPECT_EQ(cells(2, 28, 10), "SPEED - 0 ");
  passes(1);
  EXPECT_EQ(cells(2, 28, 10), "SPEED --1 ");
}

TEST_F(BoardKeys, NineFiveTimesGivesSpeedSixAndTwoMovesSixRows) {
  for (int count = 0; count < 5; ++count) {
    press("9");
    passes(1);
  }
  EXPECT_EQ(board.speed, 6.0f);
  press("2");
  passes(1);
  EXPECT_EQ(board.cursorRow, 18.0f);
  EXPECT_EQ(board.cursorColumn, 34.0f);
  EXPECT_EQ(cells(2, 28, 10), "SPEED - 6 ");
}

// Each unit key parks its own unit at the cursor; its notice shows from the next pass on.
TEST_F(BoardKeys, EveryUnitKeyParksItsOwnUnit) {
  struct UnitKeyCase {
    char key;
    int unit;
  };
  const UnitKeyCase cases[] = {{'A', 8}, {'B', 10}, {'C', 9}, {'D', 1}, {'E', 2},
                               {'F', 3}, {'G', 4},  {'H', 5}, {'I', 7}, {'J', 6}};
  for (const UnitKeyCase& unitKey : cases) {
    SCOPED_TRACE(std::string("key ") + unitKey.key);
    BoardState before = board;
    board.cursorRow = 5;
    board.cursorColumn = 40;
    press(std::string(1, unitKey.key));
    passes(1);
    for (int unit = 1; unit <= 10; ++unit) {
      const bool parked = unit == unitKey.unit;
      EXPECT_EQ(board.unitRow[unit - 1], parked ? 5.0f : before.unitRow[unit - 1]) << "unit " << unit;
      EXPECT_EQ(board.unitColumn[unit - 1], parked ? 40.0f : before.unitColumn[unit - 1]) << "unit " << unit;
    }
    passes(1);
    const int noticeRow = expected::kFirstNoticeRow + unitKey.unit - 1;
    const std::string_view notice = expected::kNotices[unitKey.unit - 1];
    EXPECT_EQ(cells(noticeRow, 1, notice.size()), notice);
    EXPECT_EQ(cell(noticeRow, 1).foreColor, expected::kGreen);
    // Put the unit back for the next key.
    board.unitRow = before.unitRow;
    board.unitColumn = before.unitColumn;
  }
}

TEST_F(BoardKeys, UnitParkedAtTheCursorShowsItsNoticeFromTheNextPass) {
  board.cursorRow = 5;
  board.cursorColumn = 40;
  press("A");
  passes(1);
  EXPECT_EQ(board.unitRow[7], 5.0f);
  EXPECT_EQ(board.unitColumn[7], 40.0f);
  EXPECT_TRUE(cell(25, 1).blank);  // row 25 of the map starts with spaces
  for (int pass = 0; pass < 2; ++pass) {
    passes(1);
    EXPECT_EQ(cells(25, 1, 8), "101 HERE");
    EXPECT_EQ(cell(25, 1).foreColor, expected::kGreen);
    EXPECT_EQ(cell(5, 40).character, 'O');  // the cursor mark covers the unit's marker
    EXPECT_EQ(cell(5, 40).foreColor, expected::kRed);
  }
  EXPECT_EQ(cell(23, 59).character, '+');  // units 9 and 10 stayed
  EXPECT_EQ(board.cursorRow, 5.0f);
  EXPECT_EQ(board.cursorColumn, 40.0f);
}

// Only the exact one-byte texts match: lower-case letters, other characters and keys without a
// character (a zero byte and a scan code, even one that equals "K" or "H") do nothing.
TEST_F(BoardKeys, KeysOutsideTheTableDoNothing) {
  std::vector<std::string> keys;
  for (const char letter : std::string_view("abcdefghijkl")) keys.emplace_back(1, letter);
  for (const char other : std::string_view("0157M ")) keys.emplace_back(1, other);
  for (const char scan : std::string_view("KHMPLG")) keys.push_back(std::string{'\0', scan});
  for (const std::string& key : keys) {
    SCOPED_TRACE("key of " + std::to_string(key.size()) + " bytes, last " + std::to_string(key.back()));
    const BoardState before = board;
    if (key.size() == 2) {
      pressExtended(static_cast<uint8_t>(key[1]));
    } else {
      press(key);
    }
    press("\r");  // taken only by a prompt, which none of these keys may open
    passes(1);
    EXPECT_EQ(keyQueue.Waiting(), 1);
    keyQueue.Reset();
    EXPECT_EQ(board.lastKey, key);
    EXPECT_EQ(board.cursorRow, before.cursorRow);
    EXPECT_EQ(board.cursorColumn, before.cursorColumn);
    EXPECT_EQ(board.speed, before.speed);
    EXPECT_EQ(board.unitRow, before.unitRow);
    EXPECT_EQ(board.unitColumn, before.unitColumn);
    EXPECT_EQ(cell(12, 34).character, 'O');
  }
}

TEST_F(BoardKeys, PassWithoutAKeyChangesNothingButTheClockCount) {
  const BoardState before = board;
  passes(1);
  EXPECT_EQ(board.lastKey, "");
  EXPECT_EQ(board.passCount, 1.0f);
  EXPECT_EQ(board.cursorRow, before.cursorRow);
  EXPECT_EQ(board.cursorColumn, before.cursorColumn);
  EXPECT_EQ(board.speed, before.speed);
  EXPECT_EQ(board.unitRow, before.unitRow);
  EXPECT_EQ(board.unitColumn, before.unitColumn);
}

}  // namespace
