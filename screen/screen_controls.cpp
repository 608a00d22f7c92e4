// Colours, cursor placement and clearing of writePage.
#include "core/statement_check.h"
#include "screen/private/page_layout.h"
#include "screen/private/screen_pages.h"
#include "screen/private/screen_words.h"
#include "screen/screen_mode.h"

namespace {

// The start-up text screen grows to this many rows when the cursor is placed below it.
constexpr int kTallTextRows = 50;

void RefuseArgument() { Program_RaiseError(kIllegalFunctionCall); }

// A text page also has a border colour; a pixel page has none.
bool ColoursAcceptable(const ScreenImage& page, uint32_t foreground, uint32_t background, uint32_t border,
                       uint32_t givenMask) {
  // The border is checked only when given: on a pixel page any border value is refused, even 0.
  if ((givenMask & kArgThird) && (!page.isText || border > page.colorMask)) return false;
  // colorMask is also the highest colour number: with 4 bits it is 15, so 15 passes and 16 is
  // refused.
  if ((givenMask & kArgFirst) && foreground > page.colorMask) return false;
  if ((givenMask & kArgSecond) && background > page.colorMask) return false;
  return true;
}

}  // namespace

void Screen_SetColor(uint32_t foreground, uint32_t background, uint32_t border, uint32_t givenMask) {
  if (Statement_ErrorPending() || (givenMask & (kArgFirst | kArgSecond | kArgThird)) == 0) return;
  ScreenImage& page = *writePage;
  // Every given argument is checked before either colour is stored, so a refused call leaves both
  // as they were.
  if (!ColoursAcceptable(page, foreground, background, border, givenMask)) {
    RefuseArgument();
    return;
  }
  if (givenMask & kArgFirst) page.foreColor = foreground;
  if (givenMask & kArgSecond) page.backColor = background;
}

void Screen_Locate(int32_t row, int32_t column, int32_t cursorVisible, int32_t cursorStart, int32_t cursorStop,
                   uint32_t givenMask) {
  if (Statement_ErrorPending()) return;
  ScreenImage* page = writePage;
  const TextGrid grid = Page_Grid(*page);
  // Below the start-up text screen, while that is allowed, the screen grows instead of refusing.
  const bool growScreen =
      (givenMask & kArgFirst) && page->isText && autoWidthSwitch.load() != 0 && row > grid.rows && row <= kTallTextRows;
  if (givenMask & kArgFirst) {
    // The last row of the grid is accepted even below the region: on a fresh 25-row page bottomRow
    // is 24, yet row 25 passes. With autoWidthSwitch set, row 26 grows the screen and row 51 is
    // refused.
    const bool belowRegion = row != grid.rows && row > page->bottomRow && autoWidthSwitch.load() == 0;
    if (row < page->topRow || belowRegion || (row > grid.rows && !growScreen)) {
      RefuseArgument();
      return;
    }
  }
  if ((givenMask & kArgSecond) && (column < 1 || column > grid.columns)) {
    RefuseArgument();
    return;
  }
  if ((givenMask & kArgThird) && cursorVisible != 0 && cursorVisible != 1) {
    RefuseArgument();
    return;
  }
  const auto outsideShape = [](int32_t line) { return line < 0 || line > 31; };
  // One mask bit covers both cursor lines, so start and stop are checked and stored together.
  if ((givenMask & kArgFourth) && (outsideShape(cursorStart) || outsideShape(cursorStop))) {
    RefuseArgument();
    return;
  }

  // Growing waits until all arguments have passed, since it discards the old page and its text.
  // The switch frees that page, so writePage must be read again before the cursor is stored. The
  // column checked against the old grid still fits, as both pages have 80 columns.
  if (growScreen) {
    Screen_SwitchTextRows(kTallTextRows);
    page = writePage;
  }
  if (givenMask & kArgFirst) page->textRow = static_cast<int16_t>(row);
  if (givenMask & kArgSecond) page->textColumn = static_cast<int16_t>(column);
  if (givenMask & (kArgFirst | kArgSecond)) page->holdingCursor = 0;
  if (givenMask & kArgThird) page->cursorVisible = static_cast<uint8_t>(cursorVisible);
  if (givenMask & kArgFourth) {
    page->cursorStartLine = static_cast<uint8_t>(cursorStart);
    page->cursorStopLine = static_cast<uint8_t>(cursorStop);
  }
}

void Screen_Clear(int32_t method, uint32_t fillColor, uint32_t givenMask) {
  if (Statement_ErrorPending()) return;
  ScreenImage& page = *writePage;
  const bool badMethod = (givenMask & kArgFirst) && (method < 0 || method > 2);
  const bool badColor = (givenMask & kArgSecond) && fillColor > page.colorMask;
  if (badMethod || badColor) {
    RefuseArgument();
    return;
  }
  // Without a given colour the page's own background fills it. Methods 0 and 1 reach Page_Clear
  // just as an omitted method does; only 2 sets the last argument.
  Page_Clear(page, (givenMask & kArgSecond) ? fillColor : page.backColor, (givenMask & kArgFirst) && method == 2);
}
