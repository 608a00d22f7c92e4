// The display's copy of the screen image and its conversion into 32-bit window pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/screen_image.h"

// Compares the live pixel memory with cache word by word and, from the first word that differs,
// copies the rest into cache. True when a word differed. cache holds live.sizeWords() words.
bool Display_RefreshPixelCache(const PixelMemory& live, uint64_t* cache);

// The words in which live and cache may differ: every word before first and from end on is equal.
struct ChangedWords {
  size_t first = 0;
  size_t end = 0;
  bool any() const { return first < end; }
};

// The two halves of that. The comparison works inwards from both ends of the image and stops at
// the first difference found on either side, so a change near either end is found at once; none
// is found (first == end) only when every word is equal. The copy takes the changed words.
ChangedWords Display_FindChangedWords(const PixelMemory& live, const uint64_t* cache);
void Display_CopyToCache(const PixelMemory& live, uint64_t* cache, ChangedWords changed);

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
void Display_ConvertPicture(const uint8_t* indices, int width, int height, const uint32_t* palette, bool sixteenColors,
                            const PictureTarget& target);

// The ways of converting a 16-colour row; pictures take the fastest that the processor offers.
// Avx is the Ssse3 path in AVX's three-operand encoding, taken where AVX2 is missing or where
// 256-bit shuffles run as two halves (the first Zen cores) and so gain nothing.
enum class ConvertPath { Portable, Ssse3, Avx2, Avx };
bool Display_ConvertPathSupported(ConvertPath path);
void Display_ConvertRow16(ConvertPath path, const uint8_t* indices, uint32_t* target, size_t count,
                          const uint32_t* palette);

// The path that pictures take on this processor.
ConvertPath Display_FastestConvertPath();

// Refreshes the cache and converts in one pass over the image, for a 16-colour picture shown at
// scale 1 whose width is a whole number of the path's blocks (the board's 640 x 480). Words
// outside changed are equal in live and cache and are drawn from the cache; every changed word is
// read from live once, kept in the cache and drawn, so the cache ends holding exactly the picture
// drawn. False, with nothing done, for a picture not of that form.
bool Display_RefreshAndConvert16(ConvertPath path, const PixelMemory& live, uint64_t* cache, ChangedWords changed,
                                 int width, int height, const uint32_t* palette, const PictureTarget& target);

// Places one finished picture row of 32-bit pixels on target row y, doubled when scale is 2.
void Display_PlaceRow(const uint32_t* row, int width, int y, const PictureTarget& target);

// Moves staging pixels (blue, green, red in bytes 0, 1, 2) into a 32-bit surface whose colour
// masks differ from red 0xFF0000, green 0xFF00, blue 0xFF.
void Display_MoveToSurfaceFormat(const uint32_t* staging, int width, int height, uint8_t* surfacePixels,
                                 size_t pitchBytes, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
