// The SDL window after Yes in an error dialog: shown maximised.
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
