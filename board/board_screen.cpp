// What one pass draws: top rows, clock, speed, map, call board, units and the cursor mark.
#include "board/private/board_statement.h"
#include "board/private/board_steps.h"
#include "board/private/board_tables.h"

namespace {

void DrawTopRows(const BoardState& board) {
  Statement(32, [] { Board_PlaceRow(1); });
  Statement(35, [] { Board_PrintLine("_______________         "); });
  Statement(35, [] { Board_Place(1, 46); });
  Statement(35, [] { Board_PrintLine("A=101   A=AIRPORT      L=DOCK "); });
  Statement(36, [] { Board_PrintLine("|    ||       |         "); });
  Statement(36, [] { Board_Place(2, 46); });
  Statement(36, [] { Board_PrintLine("B=101A  B=PARKING      M=NAVY"); });

  // Each piece of the clock and speed fields is fitted on its own; one line break ends each.
  Statement(37, [] { Board_Place(1, 28); });
  Statement(37, [&] {
    Board_PrintItem("CLOCK -");
    Board_PrintItem(Board_NumberItem(board.hour));
    Board_PrintItem(":");
    Board_PrintItem(Board_NumberItem(board.tenMinutes));
    Board_PrintItem(Board_NumberItem(board.minutes));
    Board_EndLine();
  });
  Statement(38, [] { Board_Place(2, 28); });
  Statement(38, [&] {
    Board_PrintItem("SPEED -");
    Board_PrintItem(Board_NumberItem(board.speed));
    Board_EndLine();
  });
}

// Map rows 3 to 27, each from column 1 and ended by a line break.
void DrawMap() {
  for (const MapRow& mapRow : kMapRows) {
    Statement(mapRow.lineNumber, [&] { Board_PrintLine(mapRow.text); });
  }
}

// The red mark of the last pass is still at the cursor position: printing "O" in black erases it.
void BlankCursorCell(const BoardState& board) {
  Statement(64, [] { Board_SetColor(kColorBlack); });
  Statement(64, [&] { Board_Place(board.cursorRow, board.cursorColumn); });
  Statement(64, [] { Board_PrintLine("O"); });
}

// Each slot's three texts go on three rows from column 72, each drawn by its own line.
struct CallSlotRows {
  uint32_t placeLine;
  uint32_t typeLine;
  uint32_t unitsLine;
  float placeRow;  // the type and the units follow on the next two rows
};
constexpr CallSlotRows kCallSlotRows[kSlotCount] = {{66, 67, 68, 14}, {69, 70, 71, 19}, {72, 73, 74, 24}};
constexpr float kSlotTextColumn = 72;

void DrawSlotText(uint32_t lineNumber, float row, const std::string& text) {
  Statement(lineNumber, [&] { Board_Place(row, kSlotTextColumn); });
  Statement(lineNumber, [&] { Board_PrintLine(text); });
}

void DrawCallBoard(const BoardState& board) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const CallSlotRows& rows = kCallSlotRows[slot];
    DrawSlotText(rows.placeLine, rows.placeRow, board.slotPlace[slot]);
    DrawSlotText(rows.typeLine, rows.placeRow + 1, board.slotType[slot]);
    DrawSlotText(rows.unitsLine, rows.placeRow + 2, board.slotUnits[slot]);
  }
}

// Lines 76 to 95: a unit's notice while the cursor stands on it, then its marker.
void DrawUnits(const BoardState& board) {
  for (int index = 0; index < kUnitCount; ++index) {
    const BoardUnit& unit = kBoardUnits[index];
    const float row = board.unitRow[index];
    const float column = board.unitColumn[index];
    if (Statement(unit.noticeLine, [&] { return board.cursorRow == row && board.cursorColumn == column; })) {
      Statement(unit.noticeLine, [&] { Board_PlaceRow(unit.noticeRow); });
      Statement(unit.noticeLine, [&] { Board_PrintLine(unit.noticeText); });
    }
    Statement(unit.markerLine, [&] { Board_Place(row, column); });
    Statement(unit.markerLine, [] { Board_PrintLine("+"); });
  }
}

}  // namespace

void Board_DrawBoard(const BoardState& board) {
  DrawTopRows(board);
  DrawMap();
  BlankCursorCell(board);
  Statement(65, [] { Board_SetColor(kColorWhite); });
  DrawCallBoard(board);
  Statement(75, [] { Board_SetColor(kColorGreen); });
  DrawUnits(board);
  Statement(96, [] { Board_SetColor(kColorWhite); });
}

// Drawn after the units, so it covers a unit's marker in the same cell.
void Board_DrawCursor(const BoardState& board) {
  Statement(116, [] { Board_SetColor(kColorRed); });
  Statement(116, [&] { Board_Place(board.cursorRow, board.cursorColumn); });
  Statement(116, [] { Board_PrintLine("O"); });
}
