// The SDL window as the system sees it: its handle, and the maximise after Yes in an error dialog.
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <windows.h>

#include "platform/platform.h"
#include "platform/windows/windows_sdl_window.h"

HWND Windows_SdlWindow() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWMInfo(&info) == 1 ? info.window : nullptr;
}

void Platform_MaximiseWindow() {
  if (const HWND window = Windows_SdlWindow(); window != nullptr) ShowWindow(window, SW_SHOWMAXIMIZED);
}
