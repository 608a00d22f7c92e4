// The built-in colour table and glyph sets, and their working copies made at start-up.
#include <array>
#include <cstddef>

#include "screen/private/builtin_glyphs.h"
#include "screen/screen_image.h"

uint8_t font8x16[256 * 16 * 8];
uint8_t font8x8[256 * 8 * 8];
uint32_t standardPalette[256];

namespace {

constexpr uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue) { return red << 16 | green << 8 | blue; }

// The VGA's 6-bit colour levels widened to 8 bits, as its digital-to-analogue converter shows them.
constexpr uint32_t Level(uint32_t sixBits) { return sixBits << 2 | sixBits >> 4; }

// The VGA's power-on colour table: the 16 text colours, 16 greys, then nine rings of 24 hues
// (three brightnesses, each at three saturations) running blue, magenta, red, yellow, green,
// cyan, and 8 blacks. Each ring climbs from its low level to its high level in four steps.
constexpr std::array<uint32_t, 256> MakeStandardPalette() {
  std::array<uint32_t, 256> table{};
  constexpr uint32_t textColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  constexpr uint32_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  constexpr uint32_t rings[9][5] = {{0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  size_t at = 0;
  for (const uint32_t colour : textColours) table[at++] = colour;
  for (const uint32_t grey : greys) table[at++] = Rgb(Level(grey), Level(grey), Level(grey));
  for (const auto& ring : rings) {
    const uint32_t low = Level(ring[0]);
    const uint32_t high = Level(ring[4]);
    for (int step = 0; step < 4; ++step) table[at++] = Rgb(Level(ring[step]), low, high);
    for (int step = 0; step < 4; ++step) table[at++] = Rgb(high, low, Level(ring[4 - step]));
    for (int step = 0; step < 4; ++step) table[at++] = Rgb(high, Level(ring[step]), low);
    for (int step = 0; step < 4; ++step) table[at++] = Rgb(Level(ring[4 - step]), high, low);
    for (int step = 0; step < 4; ++step) table[at++] = Rgb(low, high, Level(ring[step]));
    for (int step = 0; step < 4; ++step) table[at++] = Rgb(low, Level(ring[4 - step]), high);
  }
  return table;  // the last 8 entries stay black
}

constexpr std::array<uint32_t, 256> kStandardPalette = MakeStandardPalette();

void ExpandGlyphRows(const uint8_t* rowBits, size_t rowCount, uint8_t* pixels) {
  for (size_t row = 0; row < rowCount; ++row)
    for (unsigned x = 0; x < 8; ++x) pixels[row * 8 + x] = (rowBits[row] >> (7 - x)) & 1 ? 255 : 0;
}

}  // namespace

void Screen_InitTables() {
  for (size_t i = 0; i < 256; ++i) standardPalette[i] = kStandardPalette[i] | 0xFF000000u;
  ExpandGlyphRows(romGlyphs8x16, 256 * 16, font8x16);
  ExpandGlyphRows(romGlyphs8x8, 256 * 8, font8x8);
}
