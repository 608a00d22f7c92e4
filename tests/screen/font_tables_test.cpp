// The built-in glyph sets are in code page 437 order and the colour table holds the VGA colours.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "screen/screen_image.h"

namespace {

// A glyph of a working table, one byte a row again, the leftmost pixel in bit 7.
template <size_t Rows>
std::array<uint8_t, Rows> GlyphRowBits(const uint8_t* table, int code) {
  // Starts at zero because the loop only sets bits. Table bytes are ordered by code, then row,
  // then pixel: row 2 of 'A' (65) in the 8 by 16 table starts at (65 * 16 + 2) * 8 = 8336. Ink at
  // x = 3 sets 0x80 >> 3 = 0x10.
  std::array<uint8_t, Rows> rows{};
  for (size_t row = 0; row < Rows; ++row)
    for (int x = 0; x < 8; ++x)
      if (table[(code * Rows + row) * 8 + x]) rows[row] |= uint8_t(0x80 >> x);
  return rows;
}

struct GlyphCase {
  int code;
  std::array<uint8_t, 16> rows;
};

class FontTables : public ::testing::Test {
 protected:
  // The tests read the working tables directly, so the tables have to be built before each body
  // runs.
  void SetUp() override { Screen_InitTables(); }
};

TEST_F(FontTables, Glyphs8x16StandInCodePage437Order) {
  // Empty braces leave all sixteen rows zero, so the space and code 0 must show no ink at all.
  const GlyphCase cases[] = {
      {0x01, {0x00, 0x00, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x81, 0x7E, 0x00, 0x00, 0x00, 0x00}},
      {'A', {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}},
      {0xB3, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},
      {0xC4, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {' ', {}},
      {0x00, {}},
  };
  for (const GlyphCase& glyph : cases)
    EXPECT_EQ(GlyphRowBits<16>(font8x16, glyph.code), glyph.rows) << "code " << glyph.code;
}

TEST_F(FontTables, Glyphs8x8StandInCodePage437Order) {
  struct Case8 {
    int code;
    std::array<uint8_t, 8> rows;
  };
  // DOS code pages agree on the ASCII letters and differ from 0x80 up, so the high codes are the
  // ones that tell them apart.
  const Case8 cases[] = {
      {0x01, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}}, {'A', {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},
      {0x9B, {0x18, 0x18, 0x7E, 0xC0, 0xC0, 0x7E, 0x18, 0x18}},  // cent, where code page 865 has o-slash
      {0x9D, {0x66, 0x66, 0x3C, 0x7E, 0x18, 0x7E, 0x18, 0x18}},  // yen
      {0xAF, {0x00, 0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00}},  // right guillemet
      {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case8& glyph : cases) EXPECT_EQ(GlyphRowBits<8>(font8x8, glyph.code), glyph.rows) << "code " << glyph.code;
}

TEST_F(FontTables, WorkingGlyphBytesAreInkOrPaperOnly) {
  // GlyphRowBits takes any nonzero byte as ink and would accept a 1. This check is the one that
  // holds the tables to exactly 0 and 255.
  for (const uint8_t byte : font8x16) ASSERT_TRUE(byte == 0 || byte == 255);
  for (const uint8_t byte : font8x8) ASSERT_TRUE(byte == 0 || byte == 255);
}

TEST_F(FontTables, PaletteHoldsTheSixteenTextColoursOpaque) {
  // Entries read as alpha, red, green, blue from the top byte down: entry 1 is blue and entry 4
  // red. Entry 6 is brown, with its green at 0x55 instead of the 0xAA that a plain dark yellow
  // would have.
  const uint32_t expected[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                                 0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(standardPalette[i], expected[i]) << "entry " << i;
  // Only the alpha byte is checked here; sample colours from this range are checked in the next
  // test.
  for (int i = 16; i < 256; ++i) EXPECT_EQ(standardPalette[i] >> 24, 0xFFu) << "entry " << i;
}

TEST_F(FontTables, PaletteBeyondSixteenIsTheVgaPowerOnTable) {
  EXPECT_EQ(standardPalette[16], 0xFF000000u);  // the grey ramp
  EXPECT_EQ(standardPalette[31], 0xFFFFFFFFu);
  // A ring has 24 entries, so red at 40 and green at 48 stand one and two thirds of the way round,
  // with yellow midway between them.
  EXPECT_EQ(standardPalette[32], 0xFF0000FFu);   // the bright ring starts at blue
  EXPECT_EQ(standardPalette[40], 0xFFFF0000u);   // red
  EXPECT_EQ(standardPalette[44], 0xFFFFFF00u);   // yellow
  EXPECT_EQ(standardPalette[48], 0xFF00FF00u);   // green
  // Nine rings of 24 entries fill 32 to 247, since 32 + 9 * 24 = 248. The next entry is black
  // again.
  EXPECT_EQ(standardPalette[247], 0xFF2C3041u);  // the last of the dark, pale ring
  EXPECT_EQ(standardPalette[248], 0xFF000000u);
}

TEST(FontSizes, FollowTheFontNumbers) {
  // Numbers 8, 14 and 16 give the glyph height at a width of 8, and the number one higher gives
  // the same height at width 16. A number that names no font, such as 0 or 32, gives a size of 0
  // by 0.
  const struct {
    uint32_t font;
    int width, height;
  } cases[] = {{8, 8, 8}, {9, 16, 8}, {14, 8, 14}, {15, 16, 14}, {16, 8, 16}, {17, 16, 16}, {0, 0, 0}, {32, 0, 0}};
  for (const auto& size : cases) {
    EXPECT_EQ(Font_Width(size.font), size.width) << "font " << size.font;
    EXPECT_EQ(Font_Height(size.font), size.height) << "font " << size.font;
  }
}

}  // namespace
