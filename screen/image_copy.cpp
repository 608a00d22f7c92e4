// Image_Copy, Image_CopyPixels and Image_Release: whole copies of writePage for redrawing it.
#include "screen/image_copy.h"

#include <algorithm>
#include <new>

#include "core/statement_check.h"

namespace {

// The smaller of the two sizes sets the count, so neither memory is read or written past its end
// when they differ.
void CopyPixelWords(const PixelMemory& source, PixelMemory& target) {
  const size_t words = std::min(source.sizeWords(), target.sizeWords());
  for (size_t i = 0; i < words; ++i) target.setWord(i, source.word(i));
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
  Palette* palette = nullptr;
  // The palette is tried only once the pixels exist. A source without a palette leaves this null,
  // which the next check accepts rather than taking it for a failed allocation.
  if (pixels != nullptr && source.palette != nullptr) palette = Image_NewPalette();
  int imageNumber = kNoImage;
  if (pixels != nullptr && (palette != nullptr || source.palette == nullptr)) {
    // An exception from here would skip the deletes below, so it is turned into kNoImage, and one
    // exit frees whatever was obtained.
    try {
      imageNumber = Image_Allocate();
    } catch (const std::bad_alloc&) {
      imageNumber = kNoImage;
    }
  }
  if (imageNumber == kNoImage) {
    delete pixels;
    delete palette;
    return kNoImage;
  }

  // Allocating a record may grow the table, but records keep their address, so source holds.
  ScreenImage& copy = *Image_Get(imageNumber);
  // This also brings over the source's pixel and palette pointers, so the copying goes through the
  // local pointers, and both fields are replaced below.
  copy = source;
  if (source.pixels != nullptr) CopyPixelWords(*source.pixels, *pixels);
  copy.pixels = pixels;
  // With ScreenPage left set, Image_Release would return without freeing the copy. FreePalette is
  // set again only when the copy has its own palette.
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
  // A mask of 15 copied onto one of 255 passes; 255 onto 15 raises the error.
  const bool colorsFit = source.bytesPerPixel != 1 || target.colorMask >= source.colorMask;
  if (!sameShape || !colorsFit) {
    Program_RaiseError(kIllegalFunctionCall);
    return;
  }
  if (source.pixels != nullptr && target.pixels != nullptr) {
    CopyPixelWords(*source.pixels, *target.pixels);
  }
}

void Image_Release(int imageNumber) {
  const ScreenImage* image = Image_Get(imageNumber);
  if (image == nullptr || (image->flags & ScreenPage) != 0) return;
  Image_Free(imageNumber);
}
