// The window's icon and caption.
#include "frame/window_icon.h"

#include <SDL/SDL.h>

void WindowIcon_SetIconAndCaption() {
  SDL_Surface* icon =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(windowIconBmp.data(), static_cast<int>(windowIconBmp.size())), 1);
  if (icon != nullptr) {
    SDL_WM_SetIcon(icon, nullptr);  // the window system keeps its own copy
    SDL_FreeSurface(icon);
  }
  SDL_WM_SetCaption("Untitled", nullptr);
}
