// The display's copy of the screen image and its conversion into 32-bit window pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/screen_image.h"

// The words in which live and cache may differ: every word before first and from end on is equal.
struct ChangedWords {
  size_t first = 0;
  size_t end = 0;
  bool any() const { return first < end; }
};

// Finds them. The comparison works inwards from both ends of the image and stops at the first
// difference found on either side, so a change near either end is found at once; none is found
// (first == end) only when every word is equal. cache holds live.sizeWords() words.
ChangedWords Display_FindChangedWords(const PixelMemory& live, const uint64_t* cache);

// Rows of the picture, from first on, count of them.
struct RowRun {
  int first;
  int count;
};

// Sets runs to the runs of rows (rowWords words each) that changed reaches in which a word differs
// between live and cache, and takes each such word into cache in the same pass: the rows of runs are
// then drawn from cache, and every other row of cache is as it was drawn before.
void Display_TakeChangedRows(const PixelMemory& live, uint64_t* cache, ChangedWords changed, size_t rowWords,
                             std::vector<RowRun>& runs);

// Copies the words from first to end into cache in one tight pass, so that a picture drawn from the
// cache is the image as it stood during that pass alone.
void Display_CopyToCache(const PixelMemory& live, uint64_t* cache, ChangedWords words);

// Where a picture lands: the top-left pixel of the drawing target, its rows pitchPixels apart,
// the picture's offset and its scale (1 to 8: each pixel shown as scale x scale).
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
// Converts count pixels and places them from target at scale, each a block scale wide on scale rows
// pitchPixels apart.
void Display_ConvertRow16(ConvertPath path, const uint8_t* indices, size_t count, const uint32_t* palette,
                          uint32_t* target, int scale, size_t pitchPixels);

// The path that pictures take on this processor.
ConvertPath Display_FastestConvertPath();

// Writes each of count pixels of row scale times side by side into target, on a processor path.
void Display_WidenRow(ConvertPath path, const uint32_t* row, size_t count, int scale, uint32_t* target);

// Places one finished picture row of 32-bit pixels on target row y: at the target's scale, each pixel
// as a block of scale x scale.
void Display_PlaceRow(const uint32_t* row, int width, int y, const PictureTarget& target);

// Moves staging pixels (blue, green, red in bytes 0, 1, 2) into a 32-bit surface whose colour
// masks differ from red 0xFF0000, green 0xFF00, blue 0xFF.
void Display_MoveToSurfaceFormat(const uint32_t* staging, int width, int height, uint8_t* surfacePixels,
                                 size_t pitchBytes, uint32_t redMask, uint32_t greenMask, uint32_t blueMask);
