// Counting the window updates that presentations make, and refusing full-screen video modes: the unit
// tests' link wraps SDL_UpdateRect and SDL_SetVideoMode (-Wl,--wrap), so every call the display makes
// comes here first.
#include "support/display_updates.h"

#include <SDL/SDL.h>

uint64_t displayUpdates = 0;
bool fullScreenModesFail = false;

extern "C" void __real_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
extern "C" SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);

extern "C" void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  ++displayUpdates;
  __real_SDL_UpdateRect(screen, x, y, w, h);
}

extern "C" SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
  if (fullScreenModesFail && (flags & SDL_FULLSCREEN) != 0) {
    SDL_SetError("no such full-screen mode");
    return nullptr;
  }
  return __real_SDL_SetVideoMode(width, height, bpp, flags);
}
