// The window's built-in icon: a 32 × 32 picture of 256 colours, held as the bytes of a BMP file and
// made at compile time. Without SDL, so that build tools can write it in other forms.
#include "frame/window_icon.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kPaletteEntries = 256;
constexpr size_t kPixelOffset = kFileHeaderBytes + kInfoHeaderBytes + kPaletteEntries * 4;
constexpr size_t kPixelBytes = kIconSidePixels * kIconSidePixels;  // rows of 32 need no padding
static_assert(kPixelOffset + kPixelBytes == kIconFileBytes);

struct Rgb {
  uint8_t red, green, blue;
};
constexpr Rgb kIconColors[] = {{0x10, 0x20, 0x60}, {0xD8, 0x18, 0x18}, {0xFF, 0xFF, 0xFF}};

// The cross: two bars of this half-width about the centre, reaching this far from it.
constexpr int kBarHalfWidth = 4;
constexpr int kBarHalfLength = 12;
constexpr int kEdgePixels = 1;

constexpr bool InCross(int x, int y, int grow) {
  // Centre between pixels 15 and 16; d counts from 0 for the two middle pixels.
  const int dx = x < 16 ? 15 - x : x - 16;
  const int dy = y < 16 ? 15 - y : y - 16;
  const int width = kBarHalfWidth + grow, length = kBarHalfLength + grow;
  return (dx < width && dy < length) || (dy < width && dx < length);
}

constexpr uint8_t IconPixel(int x, int y) {
  if (InCross(x, y, 0)) return IconCross;
  if (InCross(x, y, kEdgePixels)) return IconEdge;
  return IconBackground;
}

constexpr void PutLittleEndian(std::array<uint8_t, kIconFileBytes>& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

constexpr std::array<uint8_t, kIconFileBytes> BuildIcon() {
  std::array<uint8_t, kIconFileBytes> bytes{};
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittleEndian(bytes, 2, kIconFileBytes, 4);
  PutLittleEndian(bytes, 10, kPixelOffset, 4);
  size_t info = kFileHeaderBytes;
  PutLittleEndian(bytes, info + 0, kInfoHeaderBytes, 4);
  PutLittleEndian(bytes, info + 4, kIconSidePixels, 4);  // width
  PutLittleEndian(bytes, info + 8, kIconSidePixels, 4);  // height; positive: bottom row first
  PutLittleEndian(bytes, info + 12, 1, 2);               // planes
  PutLittleEndian(bytes, info + 14, 8, 2);               // bits per pixel
  PutLittleEndian(bytes, info + 20, kPixelBytes, 4);     // no compression (offset 16 stays 0)
  PutLittleEndian(bytes, info + 24, 2835, 4);            // 72 dots per inch
  PutLittleEndian(bytes, info + 28, 2835, 4);
  PutLittleEndian(bytes, info + 32, kPaletteEntries, 4);
  size_t palette = kFileHeaderBytes + kInfoHeaderBytes;
  for (const Rgb& color : kIconColors) {  // entries are blue, green, red, reserved
    bytes[palette++] = color.blue;
    bytes[palette++] = color.green;
    bytes[palette++] = color.red;
    ++palette;
  }
  for (int row = 0; row < kIconSidePixels; ++row)
    for (int x = 0; x < kIconSidePixels; ++x) {
      const int y = kIconSidePixels - 1 - row;
      bytes[kPixelOffset + static_cast<size_t>(row * kIconSidePixels + x)] = IconPixel(x, y);
    }
  return bytes;
}

}  // namespace

constexpr std::array<uint8_t, kIconFileBytes> windowIconBmp = BuildIcon();
