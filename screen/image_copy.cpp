// Image_Copy, Image_CopyPixels and Image_Release: whole copies of writePage for redrawing it.
#include "screen/image_copy.h"

#include <algorithm>
#include <new>

#include "core/statement_check.h"

namespace {

void CopyPixelWords(const PixelMemory& source, PixelMemory& target) {
  const size_t words = std::min(source.sizeWords(), target.sizeWords());
  for (size_t i = 0; i < words; ++i) target.setWord(i, source.word(i));
}

// The character grid of a copy, which follows its pixels; nullptr when memory cannot be had.
CellCharacters* NewCharacters(size_t cellCount) {
  try {
    return new CellCharacters(cellCount);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CopyPalette(const Palette& source, Palette& target) {
  for (size_t i = 0; i < 256; ++i) target.set(i, source.get(i));
}

}  // namespace

int Image_Copy() {
  if (Statement_ErrorPending() || writePage == nullptr) return kNoImage;
  const ScreenImage& source = *writePage;
  const size_t sizeBytes = size_t{source.width} * source.height * source.bytesPerPixel;

  PixelMemory* pixels = Image_NewPixels(sizeBytes);
  CellCharacters* characters = nullptr;
  if (pixels != nullptr && source.characters != nullptr) characters = NewCharacters(source.characters->cellCount());
  Palette* palette = nullptr;
  if (pixels != nullptr && source.palette != nullptr) palette = Image_NewPalette();
  int imageNumber = kNoImage;
  const bool charactersMade = characters != nullptr || source.characters == nullptr;
  if (pixels != nullptr && charactersMade && (palette != nullptr || source.palette == nullptr)) {
    try {
      imageNumber = Image_Allocate();
    } catch (const std::bad_alloc&) {
      imageNumber = kNoImage;
    }
  }
  if (imageNumber == kNoImage) {
    delete pixels;
    delete characters;
    delete palette;
    return kNoImage;
  }

  // Allocating a record may grow the table, but records keep their address, so source holds.
  ScreenImage& copy = *Image_Get(imageNumber);
  copy = source;
  if (source.pixels != nullptr) CopyPixelWords(*source.pixels, *pixels);
  copy.pixels = pixels;
  if (characters != nullptr) characters->copyFrom(*source.characters);
  copy.characters = characters;
  copy.flags = (source.flags & ~(ScreenPage | FreePalette)) | FreePixels;
  copy.palette = palette;
  if (palette != nullptr) {
    CopyPalette(*source.palette, *palette);
    copy.flags |= FreePalette;
  }
  return imageNumber;
}

void Image_CopyPixels(const ScreenImage& source, ScreenImage& target) {
  if (Statement_ErrorPending() || &source == &target) return;
  const bool sameShape =
      source.width == target.width && source.height == target.height && source.bytesPerPixel == target.bytesPerPixel;
  const bool colorsFit = source.bytesPerPixel != 1 || target.colorMask >= source.colorMask;
  if (!sameShape || !colorsFit) {
    Program_RaiseError(kIllegalFunctionCall);
    return;
  }
  if (source.pixels != nullptr && target.pixels != nullptr) {
    CopyPixelWords(*source.pixels, *target.pixels);
  }
  if (source.characters != nullptr && target.characters != nullptr) target.characters->copyFrom(*source.characters);
}

void Image_Release(int imageNumber) {
  const ScreenImage* image = Image_Get(imageNumber);
  if (image == nullptr || (image->flags & ScreenPage) != 0) return;
  Image_Free(imageNumber);
}
