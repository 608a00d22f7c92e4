// The board's start-up and one pass of its main cycle: the clock, the drawing, the key table.
#include "board/private/board_state.h"
#include "board/private/board_statement.h"
#include "board/private/board_steps.h"
#include "board/private/board_tables.h"
#include "frame/pace.h"
#include "frame/time_random.h"
#include "input/keys.h"
#include "screen/screen_mode.h"

namespace {

// Lines 27 to 31. Five passes make a minute; one pass can carry 24:59 on to 1:00.
void AdvanceClock(BoardState& board) {
  Statement(27, [&] { board.passCount = board.passCount + 1; });
  if (Statement(28, [&] { return board.passCount == 5; })) {
    Statement(28, [&] { board.minutes = board.minutes + 1; });
    Statement(28, [&] { board.passCount = 0; });
  }
  if (Statement(29, [&] { return board.minutes == 10; })) {
    Statement(29, [&] { board.tenMinutes = board.tenMinutes + 1; });
    Statement(29, [&] { board.minutes = 0; });
  }
  if (Statement(30, [&] { return board.tenMinutes == 6; })) {
    Statement(30, [&] { board.hour = board.hour + 1; });
    Statement(30, [&] { board.tenMinutes = 0; });
  }
  if (Statement(31, [&] { return board.hour == 25; })) {
    Statement(31, [&] { board.hour = 1; });
  }
}

// One test of the key table: the key text must match in length and bytes.
bool KeyIs(uint32_t lineNumber, const BoardState& board, std::string_view key) {
  return Statement(lineNumber, [&] { return board.lastKey == key; });
}

// Lines 98 to 113: the movement and speed keys, then the unit keys.
void ActOnBoardKey(BoardState& board) {
  if (KeyIs(98, board, "2")) Statement(98, [&] { board.cursorRow = board.cursorRow + board.speed; });
  if (KeyIs(99, board, "4")) Statement(99, [&] { board.cursorColumn = board.cursorColumn - board.speed; });
  if (KeyIs(100, board, "6")) Statement(100, [&] { board.cursorColumn = board.cursorColumn + board.speed; });
  if (KeyIs(101, board, "8")) Statement(101, [&] { board.cursorRow = board.cursorRow - board.speed; });
  if (KeyIs(102, board, "3")) Statement(102, [&] { board.speed = board.speed - 1; });
  if (KeyIs(103, board, "9")) Statement(103, [&] { board.speed = board.speed + 1; });
  for (const UnitKey& unitKey : kUnitKeys) {
    if (KeyIs(unitKey.lineNumber, board, unitKey.key)) {
      const int index = unitKey.unit - 1;
      Statement(unitKey.lineNumber, [&] { board.unitRow[index] = board.cursorRow; });
      Statement(unitKey.lineNumber, [&] { board.unitColumn[index] = board.cursorColumn; });
    }
  }
}

}  // namespace

void Board_StartUp(BoardState& board) {
  Statement(1, [] { Random_Seed(Time_OfDay()); });
  Statement(2, [] { Screen_SetMode(12, 0, 0, 0, 0, kArgFirst); });
  Statement(3, [&] { board.hour = 1; });
  Statement(3, [&] { board.tenMinutes = 0; });
  Statement(3, [&] { board.minutes = 0; });
  Statement(3, [&] { board.cursorRow = 12; });
  Statement(3, [&] { board.cursorColumn = 34; });
  Statement(3, [&] { board.speed = 1; });
  for (int index = 0; index < kUnitCount; ++index) {
    Statement(4, [&] { board.unitRow[index] = kBoardUnits[index].startRow; });
    Statement(4, [&] { board.unitColumn[index] = kBoardUnits[index].startColumn; });
  }
}

void Board_Pass(BoardState& board) {
  Pace_WaitForPass();
  Statement_Finish(26);  // the cycle start is an entry point
  AdvanceClock(board);
  Board_DrawBoard(board);
  Statement(97, [&] { board.lastKey = Keys_ReadKey(); });
  ActOnBoardKey(board);
  // A branch leaves the pass: no cursor mark is drawn until the next pass.
  if (KeyIs(114, board, "K")) {
    Board_NewCall(board);
    return;
  }
  if (KeyIs(115, board, "L")) {
    Board_EraseCall(board);
    return;
  }
  Board_DrawCursor(board);
  Statement(117, [] { Board_SetColor(kColorWhite); });
}
