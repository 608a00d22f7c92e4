// The characters that a key press brings with it, the same on every system.
#include <SDL/SDL_keysym.h>

#include "platform/platform.h"

uint16_t Platform_KeyCharacter(int32_t symbol, uint16_t character) {
  switch (symbol) {
    case SDLK_BACKSPACE:
    case SDLK_TAB:
    case SDLK_RETURN:
    case SDLK_ESCAPE: return static_cast<uint16_t>(symbol);  // SDL 1.2 names these keys by their characters
    default: return character;
  }
}
