// Drawing one character cell at the text cursor: the built-in fonts' cells, print modes and text-page cells.
#include "screen/private/glyph_drawing.h"

#include <bit>

#include "screen/private/page_layout.h"
#include "screen/text_output.h"

// Draws one character at a page's text cursor, either as a code and attribute byte pair on a text
// page or as pixels on a page with one byte per pixel. Glyph_Pen first gathers the font's cell
// geometry and the colours into a pen, and Glyph_DrawOther then writes the cell through it. A
// glyph row is eight bytes, one per pixel, so it is handled as one 64-bit word.
static_assert(std::endian::native == std::endian::little,
              "a glyph row's eight bytes are laid into one pixel word as they stand");

// Fonts 14 and 15 use the 16-row table but start at row 1 and draw 14 rows, leaving out the first
// and last. An unknown font gives a null table, which leads to nothing being drawn.
GlyphCell Glyph_CellOf(uint32_t font) {
  switch (font) {
    case 8: return {font8x8, 0, 8, 8, 8};
    case 9: return {font8x8, 0, 8, 8, 16};
    case 14: return {font8x16, 1, 14, 16, 8};
    case 15: return {font8x16, 1, 14, 16, 16};
    case 16: return {font8x16, 0, 16, 16, 8};
    case 17: return {font8x16, 0, 16, 16, 16};
    default: return {};
  }
}

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101u;

// One glyph row widened to 16 pixels, each pixel twice: the left and right words.
void WidenRow(uint64_t ink, uint64_t& left, uint64_t& right) {
  // Multiplying a byte by 0x0101 doubles it: 0xFF in byte 1 becomes 0xFFFF, shifted by 16 into
  // bytes 2 and 3.
  left = right = 0;
  for (unsigned i = 0; i < 4; ++i) {
    left |= ((ink >> (8 * i)) & 0xFF) * 0x0101u << (16 * i);
    right |= ((ink >> (8 * (i + 4))) & 0xFF) * 0x0101u << (16 * i);
  }
}

// Combines ink and paper for one word by the print mode: 3 both, 1 ink only, 2 paper only.
uint64_t Combine(uint64_t ink, const GlyphPen& pen, uint8_t printMode, uint64_t old) {
  // Ink bytes must be 0x00 or 0xFF, as they serve as masks.
  const uint64_t drawn = (ink & pen.foreWord) | (~ink & pen.backWord);
  const uint64_t written = ((printMode & 1) ? ink : 0) | ((printMode & 2) ? ~ink : 0);
  return (drawn & written) | (old & ~written);
}

void DrawTextCell(ScreenImage& page, uint8_t code) {
  // Row and column count from 1: row 2, column 3 at width 80 gives (80 + 2) * 2 = 164.
  const size_t cell = (static_cast<size_t>(page.textRow - 1) * page.width + (page.textColumn - 1)) * 2;
  page.pixels->setByte(cell, code);
  page.pixels->setByte(cell + 1, Page_TextAttribute(page, page.backColor));
}

}  // namespace

GlyphPen Glyph_Pen(ScreenImage& page) {
  GlyphPen pen;
  pen.page = &page;
  if (page.isText || page.bytesPerPixel != 1) return pen;
  const GlyphCell cell = Glyph_CellOf(page.font);
  if (!cell.table) return pen;
  pen.words = page.pixels->words();
  pen.rowWords = page.width / 8u;
  pen.textRowWords = pen.rowWords * static_cast<size_t>(cell.rowCount);
  pen.glyphs = cell.table + static_cast<size_t>(cell.firstRow) * 8;
  pen.glyphBytes = static_cast<size_t>(cell.rowsPerGlyph) * 8;
  pen.rowCount = cell.rowCount;
  pen.widthPixels = cell.widthPixels;
  // The mask to one byte keeps the product from carrying between pixels: colour 5 becomes
  // 0x0505050505050505.
  pen.foreWord = (page.foreColor & page.colorMask & 0xFF) * kEveryByte;
  pen.backWord = (page.backColor & page.colorMask & 0xFF) * kEveryByte;
  pen.inkFlipWord = pen.foreWord ^ pen.backWord;
  // With both ink and paper written, an 8-pixel row replaces its whole word, so the old pixels
  // don't matter.
  pen.wordCells = cell.widthPixels == 8 && page.printMode == 3;
  return pen;
}

void Glyph_DrawOther(const GlyphPen& pen, uint8_t code) {
  ScreenImage& page = *pen.page;
  if (page.isText) {
    DrawTextCell(page, code);
    return;
  }
  if (!pen.glyphs) return;  // not a built-in font
  const size_t wordsAcross = static_cast<size_t>(pen.widthPixels) / 8;
  std::atomic<uint64_t>* word = pen.words + static_cast<size_t>(page.textRow - 1) * pen.textRowWords +
                                static_cast<size_t>(page.textColumn - 1) * wordsAcross;
  const uint8_t* glyph = pen.glyphs + code * pen.glyphBytes;
  for (int row = 0; row < pen.rowCount; ++row, glyph += 8, word += pen.rowWords) {
    uint64_t ink;
    std::memcpy(&ink, glyph, sizeof ink);
    uint64_t parts[2] = {ink, 0};
    if (wordsAcross == 2) WidenRow(ink, parts[0], parts[1]);
    for (size_t i = 0; i < wordsAcross; ++i)
      word[i].store(Combine(parts[i], pen, page.printMode, word[i].load(std::memory_order_relaxed)),
                    std::memory_order_relaxed);
  }
}

void Text_DrawGlyph(int32_t characterCode) {
  Glyph_Draw(Glyph_Pen(*writePage), static_cast<uint8_t>(characterCode & 0xFF));
}
