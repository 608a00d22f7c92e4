// Process entry of dispatch-board: the frame runs the board on its program thread.
#include "board/board.h"
#include "frame/program.h"

int main(int argc, char* argv[]) { return Program_Start(argc, argv, Board_Program); }
