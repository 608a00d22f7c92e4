// The words that the screen's mode change on the program thread and its display on the main thread
// share, as the shared words are shared (core/shared_words.h).
#pragma once

#include <cstdint>

#include "core/shared_words.h"

// Hand-off between a screen-mode change on the program thread and the display on the main
// thread: 0 free, 1 requested (by the mode change), 2 granted (by the display, which then reads
// nothing of the screen until the mode change sets it back to 0).
inline SharedWord<uint32_t> displayLock;
// 0 forces the next presentation to clear the window and redraw everything. Cleared by a mode
// change (program thread) and by a new video surface; set by the display once it has drawn.
inline SharedWord<uint32_t> screenValid;
// While set, a cursor placement below the start-up text screen switches it instead of failing.
// Set by start-up (main thread, before the program thread exists); cleared by a mode selection
// (program thread).
inline SharedWord<uint32_t> autoWidthSwitch;
