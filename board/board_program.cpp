// Placeholder body until the board lands.
#include "board/board.h"

#include "frame/statement_check.h"

void Board_Program() {
  for (;;) Program_AfterStatement(1);
}
