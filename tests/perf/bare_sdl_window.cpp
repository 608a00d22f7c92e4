// The baseline of the board's resident memory: a bare SDL 1.2 program with a 640 x 480 window that
// waits for its close box.
#include <SDL/SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 100;
  SDL_Surface* screen = SDL_SetVideoMode(640, 480, 32, 0);
  if (screen == nullptr) return 101;
  SDL_WM_SetCaption("Bare SDL Window", nullptr);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  SDL_Flip(screen);
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    if (event.type == SDL_VIDEOEXPOSE) SDL_Flip(screen);
  }
  SDL_Quit();
  return 0;
}
