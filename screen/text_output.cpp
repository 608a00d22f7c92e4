// Printing at the text cursor of writePage: glyph drawing, wrapping, holding, scrolling and control characters.
#include "screen/text_output.h"

#include <algorithm>

#include "core/statement_check.h"
#include "platform/platform.h"
#include "screen/bell_tone.h"
#include "screen/private/glyph_drawing.h"
#include "screen/private/page_layout.h"

namespace {

constexpr uint32_t kBellPauseMs = 250;

// Draws one character at the cursor and advances; past the last column the cursor is held when
// holdAllowed, else it wraps. Returns whether it wrapped.
bool PrintCharacter(const GlyphPen& pen, int lastColumn, uint8_t code, bool holdAllowed) {
  ScreenImage& page = *pen.page;
  Glyph_Draw(pen, code);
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
    case 13: Text_NewLine(); return true;
    case 11:
      page.textColumn = 1;
      page.textRow = page.topRow;
      return true;
    case 12: Page_Clear(page, page.backColor, false); return true;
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
    default: return false;
  }
}

}  // namespace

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
  if (Statement_ErrorPending()) return;
  ScreenImage& page = *writePage;
  if (page.holdingCursor && (!text.empty() || lineEnd)) {
    page.holdingCursor = 0;
    if (!text.empty()) Text_NewLine();
  }
  if (text.empty()) {  // a bare line end needs neither the grid nor the pen
    if (lineEnd != 0) Text_NewLine();
    return;
  }
  const TextGrid grid = Page_Grid(page);
  const GlyphPen pen = Glyph_Pen(page);  // colours and font stay as they are for the whole print
  bool wrapped = false;                  // the last byte ended its line already
  for (size_t i = 0; i < text.size(); ++i) {
    wrapped = false;
    if (static_cast<uint8_t>(text[i]) >= 32) {
      // Ordinary characters that fit on the row go as one run: only its last can pass the last column.
      const size_t room = static_cast<size_t>(std::max(1, grid.columns - page.textColumn + 1));
      size_t last = i;
      while (last + 1 < text.size() && last + 1 - i < room && static_cast<uint8_t>(text[last + 1]) >= 32) ++last;
      Glyph_DrawRun(pen, text.substr(i, last - i));
      i = last;
      wrapped = PrintCharacter(pen, grid.columns, static_cast<uint8_t>(text[i]), i + 1 == text.size() && lineEnd == 0);
      continue;
    }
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
    if (ActOnControl(page, grid, code)) continue;
    wrapped = PrintCharacter(pen, grid.columns, code, holdAllowed);
  }
  if (lineEnd != 0 && !wrapped) Text_NewLine();
}
