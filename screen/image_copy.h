// Copies of the writePage made and released within one operation, and copying pixels between images.
#pragma once

#include <cstddef>

#include "screen/screen_image.h"

// No image number: what Image_Copy gives when it cannot make the copy.
constexpr int kNoImage = 0;

// A new image copying writePage: the record whole, then pixel memory, the character grid and (when
// the source has one) a palette of its own, filled from the source. Its ScreenPage flag is cleared. Returns its
// image number, or kNoImage when memory cannot be had or an error is pending.
int Image_Copy();

// Copies every pixel byte of source onto target, and the characters printed with them. Both must have the same width,
// height and bytesPerPixel, and on one-byte pixels the target's colorMask must not be smaller than the source's;
// otherwise error 5 is raised. A copy onto itself does nothing, and nothing but the pixels of target changes. Does
// nothing while an error is pending.
void Image_CopyPixels(const ScreenImage& source, ScreenImage& target);

// Frees an image made by Image_Copy with its pixels and palette; a page of the screen is kept.
void Image_Release(int imageNumber);

// Storage of a copy: nullptr when the memory cannot be had. In a file of their own, so that a
// program can link storage of its own in their place.
PixelMemory* Image_NewPixels(size_t sizeBytes);
Palette* Image_NewPalette();
