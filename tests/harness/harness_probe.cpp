// A plain SDL window, "Harness Probe", for the harness's own test: a known colour, typed characters echoed
// on standard output, status 0 when the window is closed.
#include <SDL/SDL.h>

#include <cstdio>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 100;
  SDL_Surface* screen = SDL_SetVideoMode(320, 200, 32, SDL_SWSURFACE);
  if (screen == nullptr) return 101;
  SDL_WM_SetCaption("Harness Probe", nullptr);
  SDL_EnableUNICODE(1);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0x20, 0x40, 0xC0));
  SDL_Rect corner{0, 0, 16, 16};
  SDL_FillRect(screen, &corner, SDL_MapRGB(screen->format, 0xFF, 0xFF, 0x00));
  SDL_Flip(screen);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN && event.key.keysym.unicode != 0 && event.key.keysym.unicode < 0x80) {
      std::putchar(event.key.keysym.unicode);
      std::fflush(stdout);
    }
    if (event.type == SDL_VIDEOEXPOSE) SDL_Flip(screen);
  }
  SDL_Quit();
  return 0;
}
