// The line input's cursor block: which cell it covers, when it shows, and the exclusive-or drawing.
#include "screen/cursor_block.h"

#include <algorithm>

namespace {

constexpr uint32_t kBlinkBitMs = 0x200;
constexpr uint32_t kFirstTrueTypeFont = 32;

// With a TrueType font or in these modes the block is one pixel wide and blinks.
bool IsThinBlinkingCursor(const ScreenImage& page) {
  return page.font >= kFirstTrueTypeFont || page.screenMode == 256 || page.screenMode == 32;
}

uint32_t ReadPixel(const PixelMemory& pixels, size_t offset, int bytesPerPixel) {
  uint32_t value = 0;
  for (int i = 0; i < bytesPerPixel; ++i) value |= uint32_t{pixels.byte(offset + i)} << (8 * i);
  return value;
}

void WritePixel(PixelMemory& pixels, size_t offset, int bytesPerPixel, uint32_t value) {
  for (int i = 0; i < bytesPerPixel; ++i) {
    pixels.setByte(offset + i, static_cast<uint8_t>(value >> (8 * i)));
  }
}

}  // namespace

bool CursorBlock_Wanted(uint32_t ticksMs) {
  const ScreenImage& page = *writePage;
  if (page.isText != 0) return false;
  return !IsThinBlinkingCursor(page) || (ticksMs & kBlinkBitMs) == 0;
}

void CursorBlock_Toggle() {
  const ScreenImage& source = *readPage;
  ScreenImage& target = *writePage;
  if (source.pixels == nullptr || target.pixels == nullptr) return;
  const int cellWidth = IsThinBlinkingCursor(target) ? 1 : std::max(1, Font_Width(target.font));
  const int cellHeight = Font_Height(target.font);
  const int left = (target.textColumn - 1) * cellWidth;
  const int top = (target.textRow - 1) * cellHeight;
  // Clipped to both images, so a cursor outside them draws nothing rather than overrunning.
  const int right = std::min({left + cellWidth, int{target.width}, int{source.width}});
  const int bottom = std::min({top + cellHeight, int{target.height}, int{source.height}});
  const int bytesPerPixel = target.bytesPerPixel;
  if (bytesPerPixel != source.bytesPerPixel || bytesPerPixel < 1 || bytesPerPixel > 4) return;
  const uint32_t mask = bytesPerPixel == 1 ? target.colorMask : 0xFFFFFFFFu;
  for (int y = std::max(top, 0); y < bottom; ++y) {
    for (int x = std::max(left, 0); x < right; ++x) {
      const size_t offset = (size_t(y) * target.width + size_t(x)) * size_t(bytesPerPixel);
      const uint32_t pixel = ReadPixel(*source.pixels, offset, bytesPerPixel);
      WritePixel(*target.pixels, offset, bytesPerPixel, (pixel ^ target.foreColor) & mask);
    }
  }
}
