// The display's copy of the screen image and its conversion into 32-bit window pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/screen_image.h"

// Compares the live pixel memory with cache word by word and, from the first word that differs,
// copies the rest into cache. True when a word differed. cache holds live.sizeWords() words.
bool Display_RefreshPixelCache(const PixelMemory& live, uint64_t* cache);

// Where a picture lands: the top-left pixel of the drawing target, its rows pitchPixels apart,
// the picture's offset and its scale (1, or 2 to show each pixel as 2 x 2).
struct PictureTarget {
  uint32_t* pixels;
  size_t pitchPixels;
  int offsetX;
  int offsetY;
  int scale;
};

// Writes a picture of palette indices through palette (0xAARRGGBB entries) to target.
// With sixteenColors only the low four bits of an index count, which allows the shuffle
// instructions of the processor; otherwise all eight do.
void Display_ConvertPicture(const uint8_t* indices, int width, int height, const uint32_t* palette,
                            bool sixteenColors, const PictureTarget& target);

// The ways of converting a 16-colour row; pictures take the fastest that the processor offers.
enum class ConvertPath { Portable, Ssse3, Avx2 };
bool Display_ConvertPathSupported(ConvertPath path);
void Display_ConvertRow16(ConvertPath path, const uint8_t* indices, uint32_t* target, size_t count,
                          const uint32_t* palette);

// Places one finished picture row of 32-bit pixels on target row y, doubled when scale is 2.
void Display_PlaceRow(const uint32_t* row, int width, int y, const PictureTarget& target);

// Moves staging pixels (blue, green, red in bytes 0, 1, 2) into a 32-bit surface whose colour
// masks differ from red 0xFF0000, green 0xFF00, blue 0xFF.
void Display_MoveToSurfaceFormat(const uint32_t* staging, int width, int height, uint8_t* surfacePixels,
                                 size_t pitchBytes, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
