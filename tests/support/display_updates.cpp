// Counting the window updates that presentations make, and refusing full-screen video modes: the unit
// tests' link wraps SDL_UpdateRect, SDL_UpdateRects and SDL_SetVideoMode (-Wl,--wrap), so every call
// the display makes comes here first.
#include "support/display_updates.h"

uint64_t displayUpdates = 0;
std::vector<SDL_Rect> lastUpdateRects;
bool fullScreenModesFail = false;

extern "C" void __real_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
extern "C" void __real_SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects);
extern "C" SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);

extern "C" void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  ++displayUpdates;
  // 0, 0, 0, 0 names the whole surface.
  const bool whole = x == 0 && y == 0 && w == 0 && h == 0;
  lastUpdateRects = {SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y),
                              static_cast<Uint16>(whole ? screen->w : static_cast<int>(w)),
                              static_cast<Uint16>(whole ? screen->h : static_cast<int>(h))}};
  __real_SDL_UpdateRect(screen, x, y, w, h);
}

extern "C" void __wrap_SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects) {
  ++displayUpdates;
  lastUpdateRects.assign(rects, rects + count);
  __real_SDL_UpdateRects(screen, count, rects);
}

extern "C" SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
  if (fullScreenModesFail && (flags & SDL_FULLSCREEN) != 0) {
    SDL_SetError("no such full-screen mode");
    return nullptr;
  }
  return __real_SDL_SetVideoMode(width, height, bpp, flags);
}
