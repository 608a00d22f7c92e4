// The font library on this system: SDL_ttf, which the font facilities draw with.
#include <SDL/SDL_ttf.h>

#include "platform/platform.h"

bool Platform_StartFontLibrary() { return TTF_Init() == 0; }

void Platform_StopFontLibrary() { TTF_Quit(); }
