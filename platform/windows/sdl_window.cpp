// The SDL window in full screen and around an error dialog: the input it holds, and the maximise after it.
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <windows.h>

#include "platform/platform.h"

void Platform_MaximiseWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) != 1 || info.window == nullptr) return;
  ShowWindow(info.window, SW_SHOWMAXIMIZED);
}

// SDL's full-screen window here is the system's own, over the whole screen.
void Platform_PlaceFullScreenWindow() {}

// A full-screen window here does not hold the keyboard or the pointer: the system's boxes, in front
// of every window, take both while they are up.
void Platform_ReleaseInputGrab() {}
void Platform_RestoreInputGrab() {}
