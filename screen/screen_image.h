// ScreenImage, the table of images, the pages of the screen and their roles.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Pixel memory shared with the display on the main thread. Only the program thread writes it;
// every access is a relaxed atomic on a 64-bit word, so a presentation that reads while a pass
// prints is race-free (it may see a half-drawn pass, which the next presentation makes whole).
// Byte i is bits 8*(i%8).. of word i/8 (little-endian), so a glyph row of an 8-pixel-aligned
// cell is exactly one word.
class PixelMemory {
 public:
  explicit PixelMemory(size_t sizeBytes);  // zero-filled
  size_t sizeBytes() const { return sizeBytes_; }
  size_t sizeWords() const { return (sizeBytes_ + 7) / 8; }

  uint8_t byte(size_t index) const { return static_cast<uint8_t>(word(index / 8) >> (8 * (index % 8))); }
  void setByte(size_t index, uint8_t value) {  // single writer: a plain read-modify-write
    const unsigned shift = 8 * (index % 8);
    const uint64_t old = word(index / 8);
    setWord(index / 8, (old & ~(uint64_t{0xFF} << shift)) | (uint64_t{value} << shift));
  }
  uint64_t word(size_t wordIndex) const { return words_[wordIndex].load(std::memory_order_relaxed); }
  void setWord(size_t wordIndex, uint64_t value) { words_[wordIndex].store(value, std::memory_order_relaxed); }
  void fill(uint8_t value);
  const std::atomic<uint64_t>* words() const { return words_.get(); }
  std::atomic<uint64_t>* words() { return words_.get(); }

 private:
  size_t sizeBytes_;
  std::unique_ptr<std::atomic<uint64_t>[]> words_;
};

// The characters printed on a pixel page, one byte a text cell, row after row beside its pixels: what
// the screen shows as text, for a screen reader. Only the program thread writes it; the display reads
// it with relaxed atomics, as it reads the pixels. Sized for the smallest cell (8 x 8), so that it
// holds the grid of any font; a row of the grid in use is its column count of cells.
class CellCharacters {
 public:
  explicit CellCharacters(size_t cellCount);  // every cell a space
  size_t cellCount() const { return cellCount_; }
  uint8_t get(size_t cell) const { return cells_[cell].load(std::memory_order_relaxed); }
  void set(size_t cell, uint8_t code) { cells_[cell].store(code, std::memory_order_relaxed); }
  void fill(size_t firstCell, size_t endCell, uint8_t code);
  void copyFrom(const CellCharacters& source);

 private:
  size_t cellCount_;
  std::unique_ptr<std::atomic<uint8_t>[]> cells_;
};

// 256 entries of 0xAARRGGBB, read by the display while the program thread may change them.
struct Palette {
  std::atomic<uint32_t> entries[256];
  Palette();  // all zero
  uint32_t get(size_t index) const { return entries[index].load(std::memory_order_relaxed); }
  void set(size_t index, uint32_t value) { entries[index].store(value, std::memory_order_relaxed); }
};

struct GraphicsState {
  int32_t viewX1 = 0, viewY1 = 0, viewX2 = 639, viewY2 = 479;
  int32_t viewOffsetX = 0, viewOffsetY = 0;
  float cursorX = 320, cursorY = 240;
  uint8_t clipOrScaleMode = 0;
  float scaleX = 1, scaleY = 1, scaleOffsetX = 0, scaleOffsetY = 0;
  float windowX1 = 0, windowY1 = 0, windowX2 = 639, windowY2 = 479;
  double drawAngle = 0;
  double drawScale = 1;
};

enum ImageFlags : uint32_t { FreePalette = 1u << 1, ScreenPage = 1u << 2, FreePixels = 1u << 4 };

// One drawing surface; the fields in this order. A pixel page holds one byte a pixel, row after
// row. A text page (isText) holds two bytes a cell, row after row: the character, then its
// attribute, foreground colour in bits 0-3 and background in bits 4-7.
struct ScreenImage {
  uint8_t valid = 0;
  uint8_t isText = 0;
  uint16_t width = 0;   // pixels, or columns on a text page
  uint16_t height = 0;  // pixels, or rows on a text page
  uint8_t bytesPerPixel = 1;
  uint8_t bitsPerPixel = 4;
  uint32_t colorMask = 15;
  uint16_t screenMode = 0;
  uint32_t foreColor = 15;
  uint32_t backColor = 0;
  uint32_t drawColor = 15;
  uint32_t font = 16;
  int16_t topRow = 1;
  int16_t bottomRow = 29;
  int16_t textColumn = 1;
  int16_t textRow = 1;
  uint8_t cursorVisible = 0;
  uint8_t cursorStartLine = 0;
  uint8_t cursorStopLine = 0;
  PixelMemory* pixels = nullptr;
  CellCharacters* characters = nullptr;  // a pixel page's; owned with its pixels (FreePixels)
  uint32_t flags = 0;
  Palette* palette = nullptr;
  int32_t transparentColor = -1;
  uint8_t alphaDisabled = 0;
  uint8_t holdingCursor = 0;
  uint8_t printMode = 3;
  GraphicsState graphics;
};

// The cells of a pixel page's character grid (CellCharacters): one for every 8 x 8 pixels.
size_t Image_CharacterCells(const ScreenImage& image);

// Cell size of a font number (8, 9, 14, 15, 16, 17); 0 for an unknown font.
int Font_Width(uint32_t font);
int Font_Height(uint32_t font);

// Working glyph tables, copied from read-only data at start-up: one byte a pixel, 0 paper, 255 ink.
extern uint8_t font8x16[256 * 16 * 8];
extern uint8_t font8x8[256 * 8 * 8];
// Working colour table, 0xFF000000 ORed into every entry at start-up.
extern uint32_t standardPalette[256];

// Copies the built-in palette and glyph sets into their working tables (start-up).
void Screen_InitTables();

// Image records by image number; a released number returns to a free list for reuse.
int Image_Allocate();  // a new record of default fields, marked valid; its number
ScreenImage* Image_Get(int imageNumber);
void Image_Free(int imageNumber);  // frees owned pixels and palette, returns the number

// Pages of the screen (entry 0 is visible) and the three roles. All three belong to the program
// thread except displayPage, which the display reads; it changes only under displayLock.
extern std::vector<int> pageList;
extern ScreenImage* writePage;
extern ScreenImage* readPage;
extern std::atomic<ScreenImage*> displayPage;
