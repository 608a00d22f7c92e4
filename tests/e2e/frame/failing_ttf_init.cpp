// Stands in for the font library's start so that it fails; the program's own definition wins over the
// shared library's.
#include <SDL/SDL_ttf.h>

int TTF_Init(void) { return -1; }
