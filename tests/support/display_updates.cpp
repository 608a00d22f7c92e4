// Counting the window updates that presentations make: the unit tests' link wraps SDL_UpdateRect
// (-Wl,--wrap), so every call the display makes comes here first.
#include "support/display_updates.h"

#include <SDL/SDL.h>

uint64_t displayUpdates = 0;

extern "C" void __real_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);

extern "C" void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  ++displayUpdates;
  __real_SDL_UpdateRect(screen, x, y, w, h);
}
