// Pixel memory and palette of an image copy, with a failed allocation reported as nullptr.
#include <new>

#include "screen/image_copy.h"

PixelMemory* Image_NewPixels(size_t sizeBytes) {
  try {
    return new PixelMemory(sizeBytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

Palette* Image_NewPalette() { return new (std::nothrow) Palette(); }
