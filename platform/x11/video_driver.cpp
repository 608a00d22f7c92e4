// SDL's video driver on this system: the X11 one, unless the user names another.
#include <cstdlib>

#include "platform/platform.h"

void Platform_ChooseVideoDriver() {
  const char* named = std::getenv("SDL_VIDEODRIVER");
  if (named != nullptr && *named != '\0') return;
  // Without an X display SDL would otherwise fall back to a driver that draws into the terminal.
  setenv("SDL_VIDEODRIVER", "x11", 1);
}
