// Colours, cursor placement and clearing of writePage.
#include "frame/shared_flags.h"
#include "frame/statement_check.h"
#include "screen/page_layout.h"
#include "screen/screen_mode.h"
#include "screen/screen_pages.h"

namespace {

constexpr uint32_t kFirst = 1, kSecond = 2, kThird = 4, kFourth = 8;

// The start-up text screen grows to this many rows when the cursor is placed below it.
constexpr int kTallTextRows = 50;

void RefuseArgument() { Program_RaiseError(kIllegalFunctionCall); }

// A text page also has a border colour; a pixel page has none.
bool ColoursAcceptable(const ScreenImage& page, uint32_t foreground, uint32_t background, uint32_t border,
                       uint32_t givenMask) {
  if ((givenMask & kThird) && (!page.isText || border > page.colorMask)) return false;
  if ((givenMask & kFirst) && foreground > page.colorMask) return false;
  if ((givenMask & kSecond) && background > page.colorMask) return false;
  return true;
}

}  // namespace

void Screen_SetColor(uint32_t foreground, uint32_t background, uint32_t border, uint32_t givenMask) {
  if (Program_ErrorPending() || (givenMask & (kFirst | kSecond | kThird)) == 0) return;
  ScreenImage& page = *writePage;
  if (!ColoursAcceptable(page, foreground, background, border, givenMask)) {
    RefuseArgument();
    return;
  }
  if (givenMask & kFirst) page.foreColor = foreground;
  if (givenMask & kSecond) page.backColor = background;
}

void Screen_Locate(int32_t row, int32_t column, int32_t cursorVisible, int32_t cursorStart,
                   int32_t cursorStop, uint32_t givenMask) {
  if (Program_ErrorPending()) return;
  ScreenImage* page = writePage;
  const TextGrid grid = Page_Grid(*page);
  // Below the start-up text screen, while that is allowed, the screen grows instead of refusing.
  const bool growScreen = (givenMask & kFirst) && page->isText && autoWidthSwitch.load() != 0 &&
                          row > grid.rows && row <= kTallTextRows;
  if (givenMask & kFirst) {
    const bool belowRegion = row != grid.rows && row > page->bottomRow && autoWidthSwitch.load() == 0;
    if (row < page->topRow || belowRegion || (row > grid.rows && !growScreen)) {
      RefuseArgument();
      return;
    }
  }
  if ((givenMask & kSecond) && (column < 1 || column > grid.columns)) {
    RefuseArgument();
    return;
  }
  if ((givenMask & kThird) && cursorVisible != 0 && cursorVisible != 1) {
    RefuseArgument();
    return;
  }
  const auto outsideShape = [](int32_t line) { return line < 0 || line > 31; };
  if ((givenMask & kFourth) && (outsideShape(cursorStart) || outsideShape(cursorStop))) {
    RefuseArgument();
    return;
  }

  if (growScreen) {
    Screen_SwitchTextRows(kTallTextRows);
    page = writePage;
  }
  if (givenMask & kFirst) page->textRow = static_cast<int16_t>(row);
  if (givenMask & kSecond) page->textColumn = static_cast<int16_t>(column);
  if (givenMask & (kFirst | kSecond)) page->holdingCursor = 0;
  if (givenMask & kThird) page->cursorVisible = static_cast<uint8_t>(cursorVisible);
  if (givenMask & kFourth) {
    page->cursorStartLine = static_cast<uint8_t>(cursorStart);
    page->cursorStopLine = static_cast<uint8_t>(cursorStop);
  }
}

void Screen_Clear(int32_t method, uint32_t fillColor, uint32_t givenMask) {
  if (Program_ErrorPending()) return;
  ScreenImage& page = *writePage;
  const bool badMethod = (givenMask & kFirst) && (method < 0 || method > 2);
  const bool badColor = (givenMask & kSecond) && fillColor > page.colorMask;
  if (badMethod || badColor) {
    RefuseArgument();
    return;
  }
  Page_Clear(page, (givenMask & kSecond) ? fillColor : page.backColor, (givenMask & kFirst) && method == 2);
}
