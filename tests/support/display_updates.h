// Counting the window updates that presentations make: the unit tests' link wraps SDL_UpdateRect and
// SDL_UpdateRects.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

// Window updates made since the program started, of the whole window or of some rectangles.
extern uint64_t displayUpdates;
// The rectangles of the last update; the whole surface's one for an update of the whole window.
extern std::vector<SDL_Rect> lastUpdateRects;
