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
constexpr Rgb kIconColors[] = {{0x10, 0x20, 0x60}, {0xD8, 0x18, 0x18}, {0xFF, 0xFF, 0xFF}, {0x30, 0x58, 0xA8}};

// The pin in half-pixel units, in which pixel (x, y) has its centre at (2x + 1, 2y + 1): a round head
// and the two lines from its tip that touch the head, the whole symmetric about the middle column.
constexpr int kPinAxis = 32;
constexpr int kHeadCentre = 24;
constexpr int kHeadRadius = 16;
constexpr int kHoleRadius = 7;
constexpr int kTip = 60;
// The map's grid lines, the same distance from either edge, fall on pixels that every icon size keeps.
constexpr int kGridLines[] = {3, 11, 20, 28};

constexpr bool InPin(int x, int y) {
  const int dx = 2 * x + 1 - kPinAxis;
  const int dy = 2 * y + 1 - kHeadCentre;
  if (dx * dx + dy * dy <= kHeadRadius * kHeadRadius) return true;
  // Below the points where the lines touch the head, between the lines: |dx| / (tip - y) is at most
  // r / sqrt(d² - r²), d being the tip's distance from the head's centre.
  const int distance = kTip - kHeadCentre;
  const int belowTip = kTip - (2 * y + 1);
  return dy * distance >= kHeadRadius * kHeadRadius && belowTip > 0 &&
         dx * dx * (distance * distance - kHeadRadius * kHeadRadius) <= belowTip * belowTip * kHeadRadius * kHeadRadius;
}

constexpr bool OnGrid(int x, int y) {
  for (const int line : kGridLines)
    if (x == line || y == line) return true;
  return false;
}

constexpr uint8_t IconPixel(int x, int y) {
  if (InPin(x, y)) {
    const int dx = 2 * x + 1 - kPinAxis;
    const int dy = 2 * y + 1 - kHeadCentre;
    return dx * dx + dy * dy <= kHoleRadius * kHoleRadius ? IconEdge : IconPin;
  }
  if (InPin(x - 1, y) || InPin(x + 1, y) || InPin(x, y - 1) || InPin(x, y + 1)) return IconEdge;
  return OnGrid(x, y) ? IconGrid : IconBackground;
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
