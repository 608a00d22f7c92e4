// The parts of a pass that live in their own files: the drawing and the two call branches.
#pragma once

#include "board/private/board_state.h"

// Lines 32 to 96: the top rows with the clock and the speed, the map, the blanked cursor cell,
// the call board, the unit notices and markers; leaves colour 15 set.
void Board_DrawBoard(const BoardState& board);
// Line 116: the cursor mark, red, at the cursor position.
void Board_DrawCursor(const BoardState& board);

// The new-call branch, lines 6 to 17, entered from line 114.
void Board_NewCall(BoardState& board);
// The erase branch, lines 19 to 24, entered from line 115.
void Board_EraseCall(BoardState& board);
