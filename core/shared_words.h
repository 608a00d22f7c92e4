// Every word that crosses threads and layers, besides KeyQueue, the pixels and palettes of the screen
// image, and the words of one layer: the screen's (screen/private/screen_words.h) and the frame's
// (frame/private/frame_words.h). The threads meet through them: one side writes a word whole
// (threadsDone by atomic OR), the other polls it between short sleeps; loads and stores are
// sequentially consistent.
// A writer sets its own flag (pendingError, a suspendFlags bit, stopRequested) before eventPending;
// Program_Check clears eventPending before it reads them, so no request is missed.
// Words marked "Up the stack" carry a request from a lower layer to the frame's main loop or shutdown,
// by design: the frame alone talks to the window system and ends the threads.
#pragma once

#include <atomic>
#include <cstdint>

// A shared word and its start value, the one place that value is written; Reset stores it again.
template <class T, T kStart = T{}>
class SharedWord : public std::atomic<T> {
 public:
  constexpr SharedWord() noexcept : std::atomic<T>(kStart) {}
  void Reset() { this->store(kStart); }
};

// The statement check must run. Written by Program_RaiseError, the pause key, Program_Shutdown;
// read by the board after every statement; cleared by Program_Check.
inline SharedWord<uint32_t> eventPending;
// Number of the error raised and not yet reported; 0 for none. Written by Program_RaiseError,
// cleared by Program_ReportError; read by the statement-level operations (the guard rule) and
// Program_Check.
inline SharedWord<int32_t> pendingError;
// Bit 0: paused by the operator; set by the pause key, cleared by the next key press (main
// thread). Read by Program_Check, which holds the program thread while it is non-zero.
inline SharedWord<uint8_t> suspendFlags;
// Program and timer threads must stop. Written by Program_Shutdown only; read by Program_Check,
// Program_End, the timer thread, the line input and the board after each line input.
inline SharedWord<uint8_t> stopRequested;
// The main thread must shut the process down. Written by Program_ReportError on No and by the
// break key; read by the main loop. Up the stack: from the core and the input to the frame.
inline SharedWord<uint8_t> endRequested;
// Which workers have finished: bit 0 set by Program_End, bit 1 by the timer thread, each with
// fetch_or. Read by Program_Shutdown. Up the stack: from the core to the frame.
inline SharedWord<uint32_t> threadsDone;
// Written 1 by Program_Start from the moment the program thread can run; read by the screen-mode
// change, which uses the display lock only while it is set.
inline SharedWord<uint32_t> threadsRunning;
// The main loop presents the screen; starts 1. Written by the line input (1 while it runs, -1 to
// ask for one more presentation) and by the display (which answers -1 with 0); read by the main
// loop. Up the stack: from the input to the frame.
inline SharedWord<int32_t, 1> autoDisplay;
// 0 window, 1 full screen at the closest mode, 2 at the closest 4:3 mode. Written by the display
// (main thread); read by the error report (program thread).
inline SharedWord<int32_t> fullScreenMode;
// The window is to be shown maximised: set by the error report after Yes in full screen (program
// thread), which then waits until it is 0 again; carried out, then cleared, by the main loop, which
// alone talks to the window system. Up the stack: from the core to the frame.
inline SharedWord<uint32_t> maximiseRequested;

// A question or notice box is up. Set before the box and cleared after it by the thread that shows
// it (the error report on the program thread, a critical error on any thread); read by the main
// loop, which keeps the full-screen window's input grab let go while it is set, so that the box
// gets the keyboard and the pointer, and takes the grab back when it is cleared. Up the stack: from
// the core to the frame.
inline SharedWord<uint32_t> messageBoxShown;

// Ending the process from a worker: set by the first worker that ends it (a second one must not
// exit as well); read by the main loop, which then goes quiet.
inline SharedWord<uint32_t> workerExitRequested;
// Set by the main thread once it has stopped touching SDL and the runtime's state; read by the
// worker that ends the process.
inline SharedWord<uint32_t> mainThreadQuiet;

// Sets every word above back to its start value, for a program that drives the runtime afresh many
// times in one process (a unit-test fixture, a fuzz target). No other thread may be running.
void SharedWords_Reset();

constexpr uint32_t kProgramThreadDone = 1u << 0;
constexpr uint32_t kTimerThreadDone = 1u << 1;
constexpr uint8_t kSuspendPaused = 1u << 0;
