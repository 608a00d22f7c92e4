// The board program: start-up, then passes of the main cycle until the frame ends the thread.
#include "board/board.h"
#include "board/private/board_state.h"

void Board_Program() {
  BoardState board;
  Board_StartUp(board);
  for (;;) Board_Pass(board);
}
