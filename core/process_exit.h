// Ending the process from whichever thread must end it, without racing the threads still running.
#pragma once

// The exit status of a failure that the process cannot go on from (a critical error, a thread
// that cannot be created).
constexpr int kFailureExitStatus = 1;

// How the main thread ends the process with a status: the frame's shutdown sequence. A call up the
// stack by design: the core ends the process through the frame, which hands it over at start-up.
using MainThreadExit = void (*)(int exitStatus);

// Start-up, first thing: the calling thread is the main thread, which ends the process through
// exitOnMainThread (it must not return).
void Process_NoteMainThread(MainThreadExit exitOnMainThread);

// Whether the calling thread is the main thread noted at start-up (false when none was noted).
bool Process_OnMainThread();

// Main thread: from now on it touches neither SDL nor the runtime's state again, except to exit
// once the workers have finished. A worker may then end the process itself.
void Process_MarkMainThreadQuiet();

// Main loop, every pass: when a worker is ending the process, the main thread goes quiet and
// sleeps until the process is gone.
void Process_ParkIfWorkerExits();

// Ends the process with exitStatus from the calling thread. Outside a started process (no main
// thread noted, as in a program that drives the runtime without the frame) it exits at once; on the main thread it runs
// the exit noted with it; on a worker it waits until the main thread is quiet, so that the functions run at exit
// (SDL_Quit among them) and the static destructors meet no other thread using what they destroy.
[[noreturn]] void Process_ExitFromAnyThread(int exitStatus);
