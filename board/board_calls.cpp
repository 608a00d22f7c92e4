// The two call branches: a new call typed into a slot ("K"), and the erasure of a slot ("L").
#include "board/private/board_statement.h"
#include "board/private/board_steps.h"
#include "input/line_input.h"
#include "screen/screen_mode.h"
#include "screen/text_output.h"

namespace {

// The prompt and "? " are printed without the fit step and without line end; the line input then
// reads the operator's line just after them and ends the line. A stop of the frame cuts the input
// short, and the program ends before any further statement.
void PromptedInput(std::string_view prompt, uint32_t typeWord, void* variable) {
  Text_Print(prompt, 0);
  Text_Print("? ", 0);
  inputVariables[1] = InputVariable{typeWord, variable};
  Input_Line(1, 1);
  if (stopRequested.load() != 0) Program_End();
}

void InputNumber(std::string_view prompt, float& variable) { PromptedInput(prompt, kTypeSingle, &variable); }
void InputText(std::string_view prompt, std::string& variable) { PromptedInput(prompt, kTypeText, &variable); }

// The placement is made whether or not the slot number matches.
void InputSlotText(uint32_t lineNumber, int32_t row, const BoardState& board, float slot, std::string_view prompt,
                   std::string& variable) {
  Statement(lineNumber, [&] { Board_PlaceRow(row); });
  if (Statement(lineNumber, [&] { return board.newCallSlot == slot; })) {
    Statement(lineNumber, [&] { InputText(prompt, variable); });
  }
}

// The three texts of a slot become empty when the slot number matches.
void EraseSlot(uint32_t lineNumber, BoardState& board, int slot) {
  const size_t index = static_cast<size_t>(slot - 1);
  if (Statement(lineNumber, [&] { return board.eraseSlot == static_cast<float>(slot); })) {
    Statement(lineNumber, [&] { board.slotPlace[index].clear(); });
    Statement(lineNumber, [&] { board.slotType[index].clear(); });
    Statement(lineNumber, [&] { board.slotUnits[index].clear(); });
  }
}

// Clears the screen and so ends a branch; the next pass draws the board on a blank screen.
void ClearScreen(uint32_t lineNumber) {
  Statement(lineNumber, [] { Screen_Clear(0, 0, 0); });
}

}  // namespace

void Board_NewCall(BoardState& board) {
  Statement_Finish(6);  // entry point
  Statement(7, [] { Board_PlaceRow(19); });
  Statement(7, [&] { InputNumber("CALL 1,2,3", board.newCallSlot); });
  InputSlotText(8, 20, board, 1, "PLACE-", board.slotPlace[0]);
  InputSlotText(9, 20, board, 2, "PLACE-", board.slotPlace[1]);
  InputSlotText(10, 20, board, 3, "PLACE-", board.slotPlace[2]);
  InputSlotText(11, 21, board, 1, "TYPE-", board.slotType[0]);
  InputSlotText(12, 21, board, 2, "TYPE-", board.slotType[1]);
  InputSlotText(13, 21, board, 3, "TYPE-", board.slotType[2]);
  InputSlotText(14, 22, board, 1, "UNITS-", board.slotUnits[0]);
  InputSlotText(15, 22, board, 2, "UNITS-", board.slotUnits[1]);
  InputSlotText(16, 22, board, 3, "UNITS-", board.slotUnits[2]);
  ClearScreen(17);
}

void Board_EraseCall(BoardState& board) {
  Statement_Finish(19);  // entry point
  Statement(20, [] { Board_PlaceRow(19); });
  Statement(20, [&] { InputNumber("CALL 1,2,3", board.eraseSlot); });
  EraseSlot(21, board, 1);
  EraseSlot(22, board, 2);
  EraseSlot(23, board, 3);
  ClearScreen(24);
}
