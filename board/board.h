// The dispatch board program: the body of the program thread.
#pragma once

// Runs the board from its first statement; never returns (the frame ends it by unwinding).
void Board_Program();
