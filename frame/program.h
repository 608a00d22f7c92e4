// The process: start-up, the main loop, shutdown, and the timer thread.
#pragma once

// SDL's start-up glue runs main where the system has one (it parses the command line and, on
// Windows, sends the standard streams to files in the program's folder): it takes the name main
// for itself and calls the program's under another.
#include <SDL/SDL_main.h>

#include <cstdint>
#include <string>

// Body of the program thread; runs the board from its first statement and never returns normally.
// A call up the stack by design: the frame runs the board through it.
using ProgramBody = void (*)();

// The process entry: prepares the runtime, starts the program and timer threads, runs the main
// loop. Returns only when a thread cannot be created; otherwise the process ends in shutdown.
int Program_Start(int argc, char** argv, ProgramBody body);

[[noreturn]] void Program_MainLoop();

// Stops the program and timer threads and ends the process with status 0.
[[noreturn]] void Program_Shutdown();
// The same sequence ending with another status (a display that cannot be set up).
[[noreturn]] void Program_ShutdownWithStatus(int exitStatus);

int Program_TimerThread(void* unused);

// The program's arguments joined with one blank between neighbours.
extern std::string commandLine;
