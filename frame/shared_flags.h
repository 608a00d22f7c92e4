// The frame's shared words: the only state that crosses threads besides KeyQueue and the screen image.
// Each is written whole (threadsDone by atomic OR) with sequentially consistent loads and stores.
// A writer sets its own flag (pendingError, a suspendFlags bit, stopRequested) before eventPending;
// Program_Check clears eventPending before it reads them, so no request is missed.
#pragma once

#include <atomic>
#include <cstdint>

// The statement check must run. Set by Program_RaiseError, the pause key, Program_Shutdown.
extern std::atomic<uint32_t> eventPending;
// Number of the error raised and not yet reported; 0 for none. Program thread on the board's road.
extern std::atomic<int32_t> pendingError;
// Bit 0: paused by the operator (pause key, cleared by the next key press). Bit 1: sound output.
extern std::atomic<uint8_t> suspendFlags;
// Program and timer threads must stop. Written by Program_Shutdown only.
extern std::atomic<uint8_t> stopRequested;
// The main thread must shut the process down (No in the error dialog, break key).
extern std::atomic<uint8_t> endRequested;
// Bit 0 set by Program_End, bit 1 by the timer thread, each with fetch_or.
extern std::atomic<uint32_t> threadsDone;
// Set to 1 once the program and timer threads exist; the display lock is used only then.
extern std::atomic<uint32_t> threadsRunning;
// The main loop presents the screen; starts 1. The line input hands -1 to the display, which returns 0.
extern std::atomic<int32_t> autoDisplay;
// Key repeat is enabled in SDL.
extern std::atomic<uint32_t> keyRepeatOn;

constexpr uint32_t kProgramThreadDone = 1u << 0;
constexpr uint32_t kTimerThreadDone = 1u << 1;
constexpr uint8_t kSuspendPaused = 1u << 0;
