// Counting the window updates that presentations make, and refusing full-screen video modes: the unit
// tests' link wraps SDL_UpdateRect and SDL_SetVideoMode.
#pragma once

#include <cstdint>

// Whole-window updates made since the program started.
extern uint64_t displayUpdates;

// While set, SDL_SetVideoMode fails for every full-screen mode, as a system may refuse one.
extern bool fullScreenModesFail;
