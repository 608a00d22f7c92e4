// Counting the window updates that presentations make, and refusing full-screen video modes: the unit
// tests' link wraps SDL_UpdateRect, SDL_UpdateRects and SDL_SetVideoMode.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

// Window updates made since the program started, of the whole window or of some rectangles.
extern uint64_t displayUpdates;
// The rectangles of the last update; the whole surface's one for an update of the whole window.
extern std::vector<SDL_Rect> lastUpdateRects;

// While set, SDL_SetVideoMode fails for every full-screen mode, as a system may refuse one.
extern bool fullScreenModesFail;
