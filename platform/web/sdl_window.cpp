// The page after Yes in an error dialog in full screen: it leaves the browser's full screen, which the
// display then follows back to the window.
#include <SDL/SDL.h>

#include "platform/platform.h"

void Platform_MaximiseWindow() {
  SDL_Surface* surface = SDL_GetVideoSurface();
  if (surface != nullptr && (surface->flags & SDL_FULLSCREEN) != 0) SDL_WM_ToggleFullScreen(surface);
}
