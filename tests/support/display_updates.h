// Counting the window updates that presentations make: the unit tests' link wraps SDL_UpdateRect.
#pragma once

#include <cstdint>

// Whole-window updates made since the program started.
extern uint64_t displayUpdates;
