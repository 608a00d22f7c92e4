// Pixel memory, palettes, the table of image records, the pages of the screen and the font sizes.
#include "screen/screen_image.h"

#include <algorithm>

PixelMemory::PixelMemory(size_t sizeBytes)
    : sizeBytes_(sizeBytes), words_(std::make_unique<std::atomic<uint64_t>[]>(sizeWords())) {}  // atomics start at 0

void PixelMemory::fill(uint8_t value) {
  const uint64_t pattern = uint64_t{value} * 0x0101010101010101u;
  for (size_t i = 0; i < sizeWords(); ++i) setWord(i, pattern);
}

CellCharacters::CellCharacters(size_t cellCount)
    : cellCount_(cellCount), cells_(std::make_unique<std::atomic<uint8_t>[]>(cellCount)) {
  fill(0, cellCount, ' ');
}

void CellCharacters::fill(size_t firstCell, size_t endCell, uint8_t code) {
  for (size_t cell = firstCell; cell < std::min(endCell, cellCount_); ++cell) set(cell, code);
}

void CellCharacters::copyFrom(const CellCharacters& source) {
  for (size_t cell = 0; cell < std::min(cellCount_, source.cellCount_); ++cell) set(cell, source.get(cell));
}

size_t Image_CharacterCells(const ScreenImage& image) { return size_t{image.width} / 8 * (image.height / 8u); }

Palette::Palette() {
  for (auto& entry : entries) entry.store(0, std::memory_order_relaxed);
}

namespace {

struct FontSize {
  uint32_t font;
  int widthPixels;
  int heightPixels;
};
constexpr FontSize kFontSizes[] = {{8, 8, 8}, {9, 16, 8}, {14, 8, 14}, {15, 16, 14}, {16, 8, 16}, {17, 16, 16}};

const FontSize* FindFont(uint32_t font) {
  for (const FontSize& size : kFontSizes)
    if (size.font == font) return &size;
  return nullptr;
}

// Records keep their address for the whole run: the page roles and the display point at them.
// The table is never destroyed, so that a display still presenting while the process exits
// (after a critical error on the program thread) never reads a freed page.
std::vector<std::unique_ptr<ScreenImage>>& imageTable = *new std::vector<std::unique_ptr<ScreenImage>>;
std::vector<int> freeImageNumbers;

}  // namespace

int Font_Width(uint32_t font) {
  const FontSize* size = FindFont(font);
  return size ? size->widthPixels : 0;
}

int Font_Height(uint32_t font) {
  const FontSize* size = FindFont(font);
  return size ? size->heightPixels : 0;
}

std::vector<int> pageList;
ScreenImage* writePage = nullptr;
ScreenImage* readPage = nullptr;
std::atomic<ScreenImage*> displayPage{nullptr};

int Image_Allocate() {
  int imageNumber;
  if (!freeImageNumbers.empty()) {
    // The lowest free number first, so that numbers stay small and reuse is predictable.
    const auto lowest = std::min_element(freeImageNumbers.begin(), freeImageNumbers.end());
    imageNumber = *lowest;
    freeImageNumbers.erase(lowest);
  } else {
    imageTable.push_back(std::make_unique<ScreenImage>());
    imageNumber = static_cast<int>(imageTable.size());
  }
  ScreenImage& record = *imageTable[static_cast<size_t>(imageNumber - 1)];
  record = ScreenImage{};
  record.valid = 1;
  return imageNumber;
}

ScreenImage* Image_Get(int imageNumber) {
  if (imageNumber < 1 || imageNumber > static_cast<int>(imageTable.size())) return nullptr;
  ScreenImage* record = imageTable[static_cast<size_t>(imageNumber - 1)].get();
  return record->valid ? record : nullptr;
}

void Image_Free(int imageNumber) {
  ScreenImage* record = Image_Get(imageNumber);
  if (!record) return;  // never allocated or already free: nothing to give back twice
  if (record->flags & FreePixels) {
    delete record->pixels;
    delete record->characters;
  }
  if (record->flags & FreePalette) delete record->palette;
  *record = ScreenImage{};
  freeImageNumbers.push_back(imageNumber);
}
