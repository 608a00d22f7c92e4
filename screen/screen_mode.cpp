// Screen mode selection: the shapes of the screen modes, making their pages and the hand-off with the display.
#include "screen/screen_mode.h"

#include <algorithm>

#include "core/shared_words.h"
#include "core/statement_check.h"
#include "platform/platform.h"
#include "screen/private/page_layout.h"
#include "screen/private/screen_pages.h"
#include "screen/private/screen_words.h"

namespace {

struct ModeShape {
  int32_t mode;
  uint16_t width;   // pixels, or columns of a text page
  uint16_t height;  // pixels, or rows of a text page
  uint8_t bitsPerPixel;
  uint32_t font;
  bool isText;
};

// The PC's screen modes; 3 to 6 belong to other machines, and there are none above 13.
constexpr ModeShape kModeShapes[] = {
    {0, 80, 25, 4, 16, true},     {1, 320, 200, 2, 8, false},   {2, 640, 200, 1, 8, false},
    {7, 320, 200, 4, 8, false},   {8, 640, 200, 4, 8, false},   {9, 640, 350, 4, 14, false},
    {10, 640, 350, 2, 14, false}, {11, 640, 480, 1, 16, false}, {12, 640, 480, 4, 16, false},
    {13, 320, 200, 8, 8, false},
};

const ModeShape* FindModeShape(int32_t mode) {
  for (const ModeShape& shape : kModeShapes)
    if (shape.mode == mode) return &shape;
  return nullptr;
}

// Palette of a new page: the standard colours, except that the one- and two-bit modes show
// white as their highest colour (and light cyan and magenta between, as the colour graphics adapter did).
Palette* NewPalette(uint8_t bitsPerPixel) {
  auto* palette = new Palette;
  const size_t entryCount = size_t{1} << bitsPerPixel;
  for (size_t i = 0; i < entryCount; ++i) palette->set(i, standardPalette[i]);
  if (bitsPerPixel == 1) palette->set(1, standardPalette[15]);
  if (bitsPerPixel == 2) {
    palette->set(1, standardPalette[11]);
    palette->set(2, standardPalette[13]);
    palette->set(3, standardPalette[15]);
  }
  return palette;
}

int MakePage(const ModeShape& shape, uint32_t font) {
  const int imageNumber = Image_Allocate();
  ScreenImage& page = *Image_Get(imageNumber);
  page.isText = shape.isText ? 1 : 0;
  page.width = shape.width;
  page.height = shape.height;
  page.bytesPerPixel = shape.isText ? 2 : 1;
  page.bitsPerPixel = shape.bitsPerPixel;
  page.colorMask = (1u << shape.bitsPerPixel) - 1;
  page.screenMode = static_cast<uint16_t>(shape.mode);
  page.foreColor = shape.isText ? 7 : std::min<uint32_t>(page.colorMask, 15);
  page.backColor = 0;
  page.drawColor = page.foreColor;
  page.font = font;
  const int rows = Page_Grid(page).rows;
  page.topRow = 1;
  page.bottomRow = static_cast<int16_t>(std::max(1, rows - 1));
  page.pixels = Screen_NewPagePixels(size_t{page.width} * page.height * page.bytesPerPixel);
  // A text page holds its characters in its cells already; a pixel page keeps them only where the platform
  // takes the screen's text.
  if (!page.isText && Platform_TakesScreenText()) page.characters = new CellCharacters(Image_CharacterCells(page));
  page.palette = NewPalette(shape.bitsPerPixel);
  page.flags = FreePalette | ScreenPage | FreePixels;
  page.graphics.viewX2 = page.width - 1;
  page.graphics.viewY2 = page.height - 1;
  page.graphics.windowX2 = static_cast<float>(page.width - 1);
  page.graphics.windowY2 = static_cast<float>(page.height - 1);
  page.graphics.cursorX = static_cast<float>(page.width / 2);
  page.graphics.cursorY = static_cast<float>(page.height / 2);
  if (page.isText) Page_BlankTextRows(page, 1, rows, page.backColor);
  return imageNumber;
}

ScreenImage* CurrentScreen() { return pageList.empty() ? nullptr : Image_Get(pageList[0]); }

// Holds the display off while the screen is replaced. It stops waiting when the process shuts
// down: the main thread then presents nothing more and waits for this thread to end.
void TakeDisplay() {
  uint32_t free = 0;
  displayLock.compare_exchange_strong(free, 1);
  while (displayLock.load() != 2 && stopRequested.load() == 0) Platform_Yield();
}

// Replaces every page of the screen by one new page, made by makePage from the old screen's cell count.
template <typename MakeNewPage>
void ReplaceScreen(MakeNewPage makePage) {
  const bool handOff = autoDisplay.load() != 0 && threadsRunning.load() != 0;
  if (handOff) TakeDisplay();
  screenValid.store(0);

  const ScreenImage* old = CurrentScreen();
  const TextGrid oldGrid = old ? Page_Grid(*old) : TextGrid{80, 25, 1, 1};
  for (const int imageNumber : pageList) Image_Free(imageNumber);
  pageList.clear();

  const int imageNumber = makePage(oldGrid);
  pageList.push_back(imageNumber);
  ScreenImage* page = Image_Get(imageNumber);
  writePage = page;
  readPage = page;
  page->graphics.drawAngle = 0;
  page->graphics.drawScale = 1;
  displayPage.store(page);

  if (handOff) displayLock.store(0);
}

}  // namespace

// The colour switch and refresh arguments are accepted and have no effect.
void Screen_SetMode(int32_t mode, [[maybe_unused]] int32_t colorSwitch, int32_t activePage, int32_t visualPage,
                    [[maybe_unused]] int32_t refresh, uint32_t givenMask) {
  if (Statement_ErrorPending()) return;
  ScreenImage* current = CurrentScreen();
  if (!(givenMask & kArgFirst)) mode = current ? current->screenMode : 0;
  const ModeShape* shape = FindModeShape(mode);
  // Each mode here has one page; other page numbers and images used as the screen do not exist.
  const bool badPage = ((givenMask & kArgThird) && activePage != 0) || ((givenMask & kArgFourth) && visualPage != 0);
  if (!shape || badPage) {
    Program_RaiseError(kIllegalFunctionCall);
    return;
  }
  const bool modeZeroAlone = givenMask == kArgFirst && mode == 0;
  if (!modeZeroAlone) autoWidthSwitch.store(0);

  if (current && current->screenMode == mode) {
    if (givenMask & (kArgThird | kArgFourth)) {
      writePage = current;
      readPage = current;
      displayPage.store(current);
    }
    return;
  }
  ReplaceScreen([shape](const TextGrid& oldGrid) {
    // A screen of 80 x 60 cells keeps its 60 rows in mode 12, with the 8 x 8 font.
    const bool sixtyRows = shape->mode == 12 && oldGrid.columns == 80 && oldGrid.rows == 60;
    return MakePage(*shape, sixtyRows ? 8 : shape->font);
  });
  if (modeZeroAlone) autoWidthSwitch.store(1);
}

void Screen_SwitchTextRows(int rows) {
  ReplaceScreen([rows](const TextGrid&) {
    ModeShape shape = *FindModeShape(0);
    shape.height = static_cast<uint16_t>(rows);
    return MakePage(shape, shape.font);
  });
}
