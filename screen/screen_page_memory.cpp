// Pixel memory of a new page of the screen, in a file of its own so that a program can link its own.
#include "screen/private/screen_pages.h"

PixelMemory* Screen_NewPagePixels(size_t sizeBytes) { return new PixelMemory(sizeBytes); }
