// Drawing one character cell at the text cursor; the hot path of printing, kept inline.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "screen/screen_image.h"

// A built-in font's cell and where its glyph rows come from: fonts 14 and 15 show rows 1-14 of
// the 8 x 16 set, fonts 9, 15 and 17 show each glyph pixel twice across.
struct GlyphCell {
  const uint8_t* table = nullptr;  // none for a font that is not built in
  int firstRow = 0;
  int rowCount = 0;
  int rowsPerGlyph = 0;
  int widthPixels = 0;
};
GlyphCell Glyph_CellOf(uint32_t font);

// Everything the glyphs of one print share, worked out once: the page, where its pixels and the
// font's glyph rows are, and the colour words. Printing does not change colours or font.
struct GlyphPen {
  ScreenImage* page = nullptr;
  // The board's case: a one-byte pixel page, a font 8 pixels wide and print mode 3, so that every
  // glyph row is one word store, (ink & inkFlipWord) ^ backWord: ink bytes get the background with
  // the bits that differ from the foreground flipped, the rest the background.
  bool wordCells = false;
  std::atomic<uint64_t>* words = nullptr;
  size_t rowWords = 0;              // one pixel row
  size_t textRowWords = 0;          // one row of text cells
  const uint8_t* glyphs = nullptr;  // the first row shown of glyph 0, one byte a pixel
  size_t glyphBytes = 0;            // from one glyph to the next
  int rowCount = 0;                 // glyph rows shown
  int widthPixels = 0;              // 16 for the fonts that show each pixel twice across
  uint64_t foreWord = 0;
  uint64_t backWord = 0;
  uint64_t inkFlipWord = 0;  // foreWord ^ backWord
};

GlyphPen Glyph_Pen(ScreenImage& page);

// Every other case: text pages, wide fonts, print modes 1 and 2, fonts that are not built in.
void Glyph_DrawOther(const GlyphPen& pen, uint8_t code);

// With FixedRowCount and FixedRowWords known here, the rows are stores at fixed offsets and a
// glyph row costs a load, two operations and a store.
template <int FixedRowCount, size_t FixedRowWords>
inline void Glyph_StoreRows(std::atomic<uint64_t>* word, const uint8_t* glyph, const GlyphPen& pen) {
  const int rowCount = FixedRowCount ? FixedRowCount : pen.rowCount;
  const size_t rowWords = FixedRowWords ? FixedRowWords : pen.rowWords;
  const uint64_t inkFlipWord = pen.inkFlipWord, backWord = pen.backWord;
#pragma GCC unroll 16
  for (int row = 0; row < rowCount; ++row) {
    uint64_t ink;
    std::memcpy(&ink, glyph + 8 * row, sizeof ink);  // 0xFF ink, 0 paper: the row is its own mask
    word[static_cast<size_t>(row) * rowWords].store((ink & inkFlipWord) ^ backWord, std::memory_order_relaxed);
  }
}

// The 8 x 16 font on a 640-pixel page: the board's cells.
constexpr size_t kBoardRowWords = 640 / 8;

// The word of the cursor cell's first glyph row, on a page of word cells.
inline std::atomic<uint64_t>* Glyph_CursorWord(const GlyphPen& pen) {
  const ScreenImage& page = *pen.page;
  return pen.words + static_cast<size_t>(page.textRow - 1) * pen.textRowWords +
         static_cast<size_t>(page.textColumn - 1);
}

// Draws the character at the cursor of the pen's page without moving the cursor.
inline void Glyph_Draw(const GlyphPen& pen, uint8_t code) {
  if (!pen.wordCells) {
    Glyph_DrawOther(pen, code);
    return;
  }
  std::atomic<uint64_t>* word = Glyph_CursorWord(pen);
  const uint8_t* glyph = pen.glyphs + code * pen.glyphBytes;
  if (pen.rowCount == 16 && pen.rowWords == kBoardRowWords)
    Glyph_StoreRows<16, kBoardRowWords>(word, glyph, pen);
  else if (pen.rowCount == 16)
    Glyph_StoreRows<16, 0>(word, glyph, pen);
  else
    Glyph_StoreRows<0, 0>(word, glyph, pen);
}

// Draws codes in the cells from the cursor on and leaves the cursor on the cell after the last;
// the caller keeps them within the row. The board's cells are worked out once for the whole run,
// from a copy of the pen that the pixel stores cannot alias, so that it stays in registers.
inline void Glyph_DrawRun(const GlyphPen& pen, std::string_view codes) {
  ScreenImage& page = *pen.page;
  if (pen.wordCells && pen.rowCount == 16 && pen.rowWords == kBoardRowWords) {
    const GlyphPen board = pen;
    std::atomic<uint64_t>* word = Glyph_CursorWord(board);
    for (const char code : codes) {
      Glyph_StoreRows<16, kBoardRowWords>(word++, board.glyphs + static_cast<uint8_t>(code) * board.glyphBytes, board);
    }
    page.textColumn = static_cast<int16_t>(page.textColumn + static_cast<int>(codes.size()));
    return;
  }
  for (const char code : codes) {
    Glyph_Draw(pen, static_cast<uint8_t>(code));
    ++page.textColumn;
  }
}
