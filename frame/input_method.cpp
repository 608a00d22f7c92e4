// Input-method editor support, as far as start-up needs it: the composition strip and the init.
#include "frame/private/input_method.h"

#include <SDL/SDL.h>

namespace {

constexpr int kStripWidthPixels = 2048;
constexpr int kStripHeightPixels = 32;

// Lives for the whole run, like every resource made at start-up.
SDL_Surface* compositionStrip = nullptr;

}  // namespace

bool InputMethod_CreateCompositionStrip() {
  compositionStrip = SDL_CreateRGBSurface(SDL_SWSURFACE, kStripWidthPixels, kStripHeightPixels, 32, 0xFF0000, 0xFF00,
                                          0xFF, 0xFF000000);
  return compositionStrip != nullptr;
}

int InputMethod_Init() { return 0; }
