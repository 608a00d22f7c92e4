// Printing at the text cursor of writePage: glyph drawing, wrapping, holding, scrolling and control characters.
#include "screen/text_output.h"

#include <bit>
#include <cstring>

#include "frame/statement_check.h"
#include "platform/platform.h"
#include "screen/bell_tone.h"
#include "screen/page_layout.h"

static_assert(std::endian::native == std::endian::little,
              "a glyph row's eight bytes are laid into one pixel word as they stand");

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101u;
constexpr uint32_t kBellPauseMs = 250;

// A built-in font's cell and where its glyph rows come from: fonts 14 and 15 show rows 1-14 of
// the 8 x 16 set, fonts 9, 15 and 17 show each glyph pixel twice across.
struct GlyphCell {
  const uint8_t* table = nullptr;  // none for a font that is not built in
  int firstRow = 0;
  int rowCount = 0;
  int rowsPerGlyph = 0;
  int widthPixels = 0;
};

GlyphCell GlyphCellOf(uint32_t font) {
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

// One glyph row widened to 16 pixels, each pixel twice: the left and right words.
void WidenRow(uint64_t ink, uint64_t& left, uint64_t& right) {
  left = right = 0;
  for (unsigned i = 0; i < 4; ++i) {
    left |= ((ink >> (8 * i)) & 0xFF) * 0x0101u << (16 * i);
    right |= ((ink >> (8 * (i + 4))) & 0xFF) * 0x0101u << (16 * i);
  }
}

// Combines ink and paper for one word by the print mode: 3 both, 1 ink only, 2 paper only.
uint64_t Combine(uint64_t ink, uint64_t foreWord, uint64_t backWord, uint8_t printMode, uint64_t old) {
  const uint64_t drawn = (ink & foreWord) | (~ink & backWord);
  const uint64_t written = ((printMode & 1) ? ink : 0) | ((printMode & 2) ? ~ink : 0);
  return (drawn & written) | (old & ~written);
}

// What every glyph of one print shares: the page, its font's cell and the colour words.
struct GlyphPen {
  ScreenImage* page;
  GlyphCell cell;
  uint64_t foreWord;
  uint64_t backWord;
  size_t rowWords;
};

GlyphPen PenFor(ScreenImage& page) {
  return {&page, GlyphCellOf(page.font), (page.foreColor & page.colorMask & 0xFF) * kEveryByte,
          (page.backColor & page.colorMask & 0xFF) * kEveryByte, page.width / 8u};
}

void DrawPixelCell(const GlyphPen& pen, uint8_t code) {
  const ScreenImage& page = *pen.page;
  const GlyphCell& cell = pen.cell;
  size_t word = static_cast<size_t>(page.textRow - 1) * static_cast<size_t>(cell.rowCount) * pen.rowWords +
                static_cast<size_t>(page.textColumn - 1) * static_cast<size_t>(cell.widthPixels) / 8;
  const uint8_t* glyph = cell.table + (size_t{code} * cell.rowsPerGlyph + cell.firstRow) * 8;
  PixelMemory& pixels = *page.pixels;
  if (cell.widthPixels == 8 && page.printMode == 3) {
    // The board's case: every glyph row is one store of ink and paper.
    for (int row = 0; row < cell.rowCount; ++row, glyph += 8, word += pen.rowWords) {
      uint64_t ink;
      std::memcpy(&ink, glyph, sizeof ink);  // 0xFF ink, 0 paper: the row is its own mask
      pixels.setWord(word, (ink & pen.foreWord) | (~ink & pen.backWord));
    }
    return;
  }
  for (int row = 0; row < cell.rowCount; ++row, glyph += 8, word += pen.rowWords) {
    uint64_t ink;
    std::memcpy(&ink, glyph, sizeof ink);
    if (cell.widthPixels == 8) {
      pixels.setWord(word, Combine(ink, pen.foreWord, pen.backWord, page.printMode, pixels.word(word)));
      continue;
    }
    uint64_t left, right;
    WidenRow(ink, left, right);
    pixels.setWord(word, Combine(left, pen.foreWord, pen.backWord, page.printMode, pixels.word(word)));
    pixels.setWord(word + 1, Combine(right, pen.foreWord, pen.backWord, page.printMode, pixels.word(word + 1)));
  }
}

void DrawGlyph(const GlyphPen& pen, uint8_t code) {
  ScreenImage& page = *pen.page;
  if (page.isText) {
    const size_t cell = (static_cast<size_t>(page.textRow - 1) * page.width + (page.textColumn - 1)) * 2;
    page.pixels->setByte(cell, code);
    page.pixels->setByte(cell + 1, Page_TextAttribute(page, page.backColor));
  } else if (pen.cell.table) {
    DrawPixelCell(pen, code);
  }
}

// Draws one character at the cursor and advances; past the last column the cursor is held when
// holdAllowed, else it wraps. Returns whether it wrapped.
bool PrintCharacter(const GlyphPen& pen, int lastColumn, uint8_t code, bool holdAllowed) {
  ScreenImage& page = *pen.page;
  DrawGlyph(pen, code);
  ++page.textColumn;
  if (page.textColumn <= lastColumn) return false;
  if (holdAllowed) {
    page.textColumn = static_cast<int16_t>(lastColumn);
    page.holdingCursor = 1;
    return false;
  }
  Text_NewLine();
  return true;
}

// Acts on a control character; false when the code is an ordinary character.
bool ActOnControl(ScreenImage& page, const TextGrid& grid, uint8_t code) {
  switch (code) {
    case 7:
      Bell_Ring();
      Platform_Sleep(kBellPauseMs);
      return true;
    case 10:
    case 13:
      Text_NewLine();
      return true;
    case 11:
      page.textColumn = 1;
      page.textRow = page.topRow;
      return true;
    case 12:
      Page_Clear(page, page.backColor, false);
      return true;
    case 28:
      if (page.textRow < page.bottomRow || page.textColumn < grid.columns) {
        if (++page.textColumn > grid.columns) {
          page.textColumn = 1;
          ++page.textRow;
        }
      }
      return true;
    case 29:
      if (page.textColumn == 1 && (page.textRow == page.topRow || page.textRow > page.bottomRow)) return true;
      if (--page.textColumn < 1) {
        page.textColumn = static_cast<int16_t>(grid.columns);
        --page.textRow;
      }
      return true;
    case 30:
      if (page.topRow < page.textRow && page.textRow <= page.bottomRow) --page.textRow;
      return true;
    case 31:
      if (page.topRow <= page.textRow && page.textRow < page.bottomRow) ++page.textRow;
      return true;
    default:
      return false;
  }
}

}  // namespace

void Text_DrawGlyph(int32_t characterCode) { DrawGlyph(PenFor(*writePage), static_cast<uint8_t>(characterCode & 0xFF)); }

void Text_NewLine() {
  ScreenImage& page = *writePage;
  ++page.textRow;
  page.textColumn = 1;
  if (page.textRow <= page.bottomRow) return;
  Page_ScrollTextRowsUp(page, page.topRow, page.bottomRow);
  page.textRow = page.bottomRow;
}

void Text_FitToLine(std::string_view text) {
  const ScreenImage& page = *writePage;
  if (page.holdingCursor || page.textColumn == 1) return;
  if (page.textColumn - 1 + text.size() > static_cast<size_t>(Page_Grid(page).columns)) Text_NewLine();
}

void Text_Print(std::string_view text, int32_t lineEnd) {
  if (Program_ErrorPending()) return;
  ScreenImage& page = *writePage;
  if (page.holdingCursor && (!text.empty() || lineEnd)) {
    page.holdingCursor = 0;
    if (!text.empty()) Text_NewLine();
  }
  const TextGrid grid = Page_Grid(page);
  const GlyphPen pen = PenFor(page);  // colours and font stay as they are for the whole print
  bool wrapped = false;  // the last byte ended its line already
  for (size_t i = 0; i < text.size(); ++i) {
    wrapped = false;
    const auto code = static_cast<uint8_t>(text[i]);
    const bool holdAllowed = i + 1 == text.size() && lineEnd == 0;
    if (code == 9) {
      // A tab prints spaces up to the next column of the form 8k + 1.
      int columnBefore;
      do {
        columnBefore = page.textColumn;
        wrapped = PrintCharacter(pen, grid.columns, ' ', holdAllowed);
      } while (columnBefore % 8 != 0);
      continue;
    }
    if (code < 32 && ActOnControl(page, grid, code)) continue;
    wrapped = PrintCharacter(pen, grid.columns, code, holdAllowed);
  }
  if (lineEnd != 0 && !wrapped) Text_NewLine();
}
