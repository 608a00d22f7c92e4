// The page around an error dialog in full screen: it holds no grab, and after Yes it leaves the
// browser's full screen, which the display then follows back to the window.
#include <SDL/SDL.h>

#include "platform/platform.h"

void Platform_MaximiseWindow() {
  SDL_Surface* surface = SDL_GetVideoSurface();
  if (surface != nullptr && (surface->flags & SDL_FULLSCREEN) != 0) SDL_WM_ToggleFullScreen(surface);
}

// The page keeps no keyboard or pointer grab: its dialog gets the keys while it is open.
void Platform_ReleaseInputGrab() {}
void Platform_RestoreInputGrab() {}

// The browser puts a full-screen canvas over the whole screen itself.
void Platform_PlaceFullScreenWindow() {}
