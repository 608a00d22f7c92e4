// Screen mode selection, colours, cursor placement and clearing, with their errors and the display hand-off.
#include "screen/screen_mode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <tuple>

#include "core/shared_words.h"
#include "screen/private/screen_words.h"
#include "screen/text_output.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

namespace {

// Drives the screen calls and reads their effect from the page behind writePage and from the words
// shared with the display. Each fixture test starts from a reset runtime, with a fresh mode 12
// page selected. A refused call leaves its number in pendingError, which makes later calls do
// nothing until TakeError clears it. A mode change asks for displayLock only while threadsRunning
// is set, so the hand-off tests set that word themselves and, where a grant is expected, play the
// display on a second thread.
class Screen : public ::testing::Test {
 protected:
  void SetUp() override { TestRuntime_Reset(); }
  // Some tests end with an error pending or with threadsRunning or stopRequested still set;
  // carried over, these would silence later calls or change how a mode change waits.
  void TearDown() override {
    pendingError.store(0);
    eventPending.store(0);
    threadsRunning.store(0);
    stopRequested.store(0);
    displayLock.store(0);
  }
  // Takes the error a call raised, so that the next call runs.
  static int TakeError() {
    // The exchange reads and clears in one step; 0 means that the call raised nothing.
    const int number = pendingError.exchange(0);
    eventPending.store(0);
    return number;
  }
  // Compares bytes, which are whole pixels only at one byte per pixel, as in mode 12. On a text
  // page the bytes alternate between character and colours.
  static bool AllPixelsAre(uint8_t value) {
    const PixelMemory& pixels = *writePage->pixels;
    for (size_t i = 0; i < pixels.sizeBytes(); ++i)
      if (pixels.byte(i) != value) return false;
    return true;
  }
};

TEST_F(Screen, ModeTwelveStartsBlackWithItsGridAndColours) {
  const ScreenImage& page = *writePage;
  EXPECT_EQ(page.valid, 1);
  EXPECT_EQ(page.isText, 0);
  EXPECT_EQ(page.width, 640);
  EXPECT_EQ(page.height, 480);
  EXPECT_EQ(page.bytesPerPixel, 1);
  EXPECT_EQ(page.bitsPerPixel, 4);
  EXPECT_EQ(page.colorMask, 15u);
  EXPECT_EQ(page.screenMode, 12);
  EXPECT_EQ(page.foreColor, 15u);
  EXPECT_EQ(page.backColor, 0u);
  EXPECT_EQ(page.drawColor, 15u);
  EXPECT_EQ(page.font, 16u);
  EXPECT_EQ(page.topRow, 1);
  // The grid has 480 / 16 = 30 rows, but the text region ends one row above the last.
  EXPECT_EQ(page.bottomRow, 29);
  EXPECT_EQ(page.textRow, 1);
  EXPECT_EQ(page.textColumn, 1);
  EXPECT_EQ(page.cursorVisible, 0);
  EXPECT_EQ(page.flags, uint32_t{FreePalette | ScreenPage | FreePixels});
  EXPECT_EQ(page.transparentColor, -1);
  EXPECT_EQ(page.holdingCursor, 0);
  EXPECT_EQ(page.printMode, 3);
  EXPECT_EQ(page.graphics.viewX2, 639);
  EXPECT_EQ(page.graphics.viewY2, 479);
  // The graphics cursor starts at the centre, half of 640 and of 480.
  EXPECT_EQ(page.graphics.cursorX, 320.0f);
  EXPECT_EQ(page.graphics.cursorY, 240.0f);
  // 640 x 480 pixels at a whole byte each, although only 4 bits of each byte carry colour.
  ASSERT_EQ(page.pixels->sizeBytes(), 307200u);
  EXPECT_TRUE(AllPixelsAre(0));
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(page.palette->get(i), standardPalette[i]) << i;
  for (size_t i = 16; i < 256; ++i) EXPECT_EQ(page.palette->get(i), 0u) << i;

  ASSERT_EQ(pageList.size(), 1u);
  EXPECT_EQ(Image_Get(pageList[0]), writePage);
  EXPECT_EQ(readPage, writePage);
  EXPECT_EQ(displayPage.load(), writePage);
  // Zero makes the next presentation redraw the whole picture, which a new page needs.
  EXPECT_EQ(screenValid.load(), 0u);
  EXPECT_EQ(autoWidthSwitch.load(), 0u);
}

TEST_F(Screen, ModeZeroIsTheBlankStartUpTextPage) {
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  const ScreenImage& page = *writePage;
  EXPECT_EQ(page.isText, 1);
  EXPECT_EQ(page.width, 80);
  EXPECT_EQ(page.height, 25);
  EXPECT_EQ(page.cursorVisible, 0);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const Cell cell = CellAt(page, row, column);
      ASSERT_TRUE(cell.character == ' ' && cell.foreColor == 7 && cell.backColor == 0) << row << "," << column;
    }
  EXPECT_EQ(autoWidthSwitch.load(), 1u);
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
  EXPECT_EQ(autoWidthSwitch.load(), 0u);
}

TEST_F(Screen, SecondModeTwelveSelectionChangesNothing) {
  Screen_SetColor(2, 0, 0, kArgFirst);
  Text_Print("KEEP", 0);
  // Marked as shown, so that a needless redraw request by the second selection would be seen
  // below.
  screenValid.store(1);
  ScreenImage* before = writePage;
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
  EXPECT_EQ(writePage, before);
  EXPECT_EQ(pageList.size(), 1u);
  EXPECT_EQ(RowText(*writePage, 1).substr(0, 5), "KEEP ");
  EXPECT_EQ(writePage->textColumn, 5);
  EXPECT_EQ(writePage->foreColor, 2u);
  EXPECT_EQ(screenValid.load(), 1u);
}

TEST_F(Screen, ModesOfOtherMachinesAreRefused) {
  ScreenImage* before = writePage;
  for (const int mode : {3, 4, 5, 6, 14, 256, -1}) {
    Screen_SetMode(mode, 0, 0, 0, 0, kArgFirst);
    EXPECT_EQ(TakeError(), 5) << "mode " << mode;
    // The same pointer as before: a refused mode must be rejected before the old page is given up.
    EXPECT_EQ(writePage, before);
    EXPECT_EQ(writePage->screenMode, 12);
  }
  Screen_SetMode(12, 0, 1, 0, 0, kArgFirst | kArgThird);  // there is only page 0
  EXPECT_EQ(TakeError(), 5);
}

TEST_F(Screen, OtherPcModesMakeTheirOwnGrid) {
  // The colour mask is the number of colours less one: 3 for the four colours of mode 1, 255 for
  // the 256 of mode 13.
  const struct {
    int mode;
    int width, height, columns, rows;
    uint32_t colorMask;
  } cases[] = {{1, 320, 200, 40, 25, 3},  {2, 640, 200, 80, 25, 1},   {7, 320, 200, 40, 25, 15},
               {8, 640, 200, 80, 25, 15}, {9, 640, 350, 80, 25, 15},  {10, 640, 350, 80, 25, 3},
               {11, 640, 480, 80, 30, 1}, {13, 320, 200, 40, 25, 255}};
  for (const auto& shape : cases) {
    Screen_SetMode(shape.mode, 0, 0, 0, 0, kArgFirst);
    ASSERT_EQ(TakeError(), 0) << "mode " << shape.mode;
    EXPECT_EQ(writePage->width, shape.width);
    EXPECT_EQ(writePage->height, shape.height);
    EXPECT_EQ(writePage->colorMask, shape.colorMask);
    EXPECT_EQ(writePage->bottomRow, shape.rows - 1);
    // The bottom right corner lies in the last row, below the text region, and is still a valid
    // place.
    Screen_Locate(shape.rows, shape.columns, 0, 0, 0, kArgFirst | kArgSecond);
    Text_Print("Z", 1);  // prints at the bottom right and scrolls, all inside the page
    EXPECT_EQ(TakeError(), 0) << "mode " << shape.mode;
    // Printing ends in the last row of the text region, for example row 24 on a grid of 25.
    EXPECT_EQ(writePage->textRow, shape.rows - 1);
  }
}

TEST_F(Screen, LocateAcceptsTheGridAndRefusesOutside) {
  const struct {
    int row, column;
    bool accepted;
  } cases[] = {{1, 1, true},   {30, 1, true},  {30, 80, true}, {29, 80, true}, {0, 5, false},
               {31, 5, false}, {-1, 5, false}, {5, 0, false},  {5, 81, false}, {5, -3, false}};
  for (const auto& place : cases) {
    // A known starting place, so that a refused placement shows as 7,9 left unchanged.
    Screen_Locate(7, 9, 0, 0, 0, kArgFirst | kArgSecond);
    Screen_Locate(place.row, place.column, 0, 0, 0, kArgFirst | kArgSecond);
    // Taken before the checks and on every pass; a refusal left pending would make the placements
    // of the next case do nothing.
    const int error = TakeError();
    SCOPED_TRACE(std::to_string(place.row) + "," + std::to_string(place.column));
    EXPECT_EQ(error, place.accepted ? 0 : 5);
    EXPECT_EQ(writePage->textRow, place.accepted ? place.row : 7);
    EXPECT_EQ(writePage->textColumn, place.accepted ? place.column : 9);
  }
}

TEST_F(Screen, RowOnlyPlacementKeepsTheColumn) {
  Screen_Locate(1, 46, 0, 0, 0, kArgFirst | kArgSecond);
  // The column's 0 is outside the grid but is ignored, because the mask marks only the first
  // argument as given.
  Screen_Locate(19, 0, 0, 0, 0, kArgFirst);
  EXPECT_EQ(writePage->textRow, 19);
  EXPECT_EQ(writePage->textColumn, 46);
  Screen_Locate(0, 12, 0, 0, 0, kArgSecond);  // a column alone keeps the row
  EXPECT_EQ(writePage->textRow, 19);
  EXPECT_EQ(writePage->textColumn, 12);
}

TEST_F(Screen, PlacementEndsTheHold) {
  // Eighty characters fill the row exactly, and the cursor is held there instead of moving on at
  // once.
  Text_Print(std::string(80, 'x'), 0);
  ASSERT_EQ(writePage->holdingCursor, 1);
  Screen_Locate(3, 0, 0, 0, 0, kArgFirst);
  EXPECT_EQ(writePage->holdingCursor, 0);
}

TEST_F(Screen, CursorShapeArgumentsAreChecked) {
  // The fourth bit covers both the start and the stop line; the two zeros for row and column are
  // not marked as given and raise no error.
  Screen_Locate(0, 0, 1, 6, 7, kArgThird | kArgFourth);
  EXPECT_EQ(TakeError(), 0);
  EXPECT_EQ(writePage->cursorVisible, 1);
  EXPECT_EQ(writePage->cursorStartLine, 6);
  EXPECT_EQ(writePage->cursorStopLine, 7);
  for (const auto& [visible, start, stop, mask] : {std::tuple{2, 0, 0, 4u}, {0, 32, 0, 8u}, {0, 0, -1, 8u}}) {
    Screen_Locate(5, 5, visible, start, stop, kArgFirst | kArgSecond | mask);
    EXPECT_EQ(TakeError(), 5);
    // Row 5 was valid and given, so an unchanged row 1 proves that all arguments are checked
    // before the first is applied.
    EXPECT_EQ(writePage->textRow, 1);  // nothing of the call happened
  }
}

TEST_F(Screen, StartUpTextScreenGrowsWhenPlacedBelowIt) {
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  // Row 40 does not fit the 25 rows of the start-up page, which therefore grows to 50 rows; row 51
  // below is past that limit too.
  Screen_Locate(40, 3, 0, 0, 0, kArgFirst | kArgSecond);
  EXPECT_EQ(TakeError(), 0);
  EXPECT_EQ(writePage->height, 50);
  EXPECT_EQ(writePage->textRow, 40);
  Screen_Locate(51, 3, 0, 0, 0, kArgFirst | kArgSecond);
  EXPECT_EQ(TakeError(), 5);
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
  Screen_Locate(26, 1, 0, 0, 0, kArgFirst);
  EXPECT_EQ(TakeError(), 0);  // mode 12 has 30 rows
}

TEST_F(Screen, ColourTakesGivenValuesUpToFifteen) {
  Screen_SetColor(15, 0, 0, kArgFirst);
  EXPECT_EQ(writePage->foreColor, 15u);
  EXPECT_EQ(writePage->backColor, 0u);
  Screen_SetColor(4, 2, 0, kArgFirst | kArgSecond);
  EXPECT_EQ(writePage->foreColor, 4u);
  EXPECT_EQ(writePage->backColor, 2u);
  Screen_SetColor(99, 99, 99, 0);  // nothing given: nothing happens
  EXPECT_EQ(TakeError(), 0);
  // The values lie just outside 0 to 15, with 0xFFFFFFFF standing for a -1 passed as unsigned. In
  // the row with mask 3 the foreground is valid and must still not be taken, and in the last row
  // giving the third argument is itself the error.
  for (const auto& [fore, back, mask] :
       {std::tuple{16u, 0u, 1u}, {0xFFFFFFFFu, 0u, 1u}, {1u, 16u, 3u}, {1u, 0xFFFFFFFFu, 2u}, {1u, 1u, 4u}}) {
    Screen_SetColor(fore, back, 1, mask);
    EXPECT_EQ(TakeError(), 5) << fore << " " << back << " mask " << mask;
    EXPECT_EQ(writePage->foreColor, 4u);
    EXPECT_EQ(writePage->backColor, 2u);
  }
  // Setting the text colours leaves the drawing colour as the mode set it.
  EXPECT_EQ(writePage->drawColor, 15u);
}

TEST_F(Screen, ClearFillsEveryPixelWithTheBackgroundAndKeepsTheHold) {
  Text_Print(std::string(80, 'x'), 0);
  ASSERT_EQ(writePage->holdingCursor, 1);
  Screen_SetColor(15, 3, 0, kArgFirst | kArgSecond);
  // Moved off the centre, so that its return to 320 can be seen.
  writePage->graphics.cursorX = 5;
  Screen_Clear(0, 0, 0);
  EXPECT_TRUE(AllPixelsAre(3));
  EXPECT_EQ(writePage->textRow, 1);
  EXPECT_EQ(writePage->textColumn, 1);
  // Unlike a placement, clearing moves the cursor to 1,1 without ending the hold, which is why the
  // next character lands in row 2.
  EXPECT_EQ(writePage->holdingCursor, 1);
  EXPECT_EQ(writePage->graphics.cursorX, 320.0f);
  Text_Print("A", 0);  // the hold first starts a new row
  EXPECT_EQ(CellAt(*writePage, 2, 1).character, 'A');
}

TEST_F(Screen, ClearArgumentsAreChecked) {
  Text_Print("abc", 0);
  for (const auto& [method, color, mask] : {std::tuple{3, 0u, 1u}, {-1, 0u, 1u}, {0, 16u, 2u}}) {
    Screen_Clear(method, color, mask);
    EXPECT_EQ(TakeError(), 5);
    // Still behind the three letters: a refused clear does not move the cursor home.
    EXPECT_EQ(writePage->textColumn, 4);
  }
  // A given colour takes the place of the page's background, here 0.
  Screen_Clear(0, 6, kArgSecond);
  EXPECT_TRUE(AllPixelsAre(6));
}

TEST_F(Screen, ClearOfTheTextRegionKeepsRowThirty) {
  // Row 30 lies outside the text region of rows 1 to 29, which is all that method 2 clears; row 10
  // lies inside it.
  Screen_Locate(30, 1, 0, 0, 0, kArgFirst | kArgSecond);
  Text_Print("LAST", 0);
  Screen_Locate(10, 1, 0, 0, 0, kArgFirst | kArgSecond);
  Text_Print("GONE", 0);
  Screen_Clear(2, 0, kArgFirst);
  EXPECT_EQ(RowText(*writePage, 10).substr(0, 4), "    ");
  EXPECT_EQ(RowText(*writePage, 30).substr(0, 4), "LAST");
}

TEST_F(Screen, NothingHappensWhileAnErrorIsPending) {
  // Set by hand; the calls below are valid in themselves, so only the pending error can stop them.
  pendingError.store(5);
  ScreenImage* before = writePage;
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  Screen_SetColor(4, 0, 0, kArgFirst);
  Screen_Locate(7, 7, 0, 0, 0, kArgFirst | kArgSecond);
  Screen_Clear(0, 9, kArgSecond);
  EXPECT_EQ(writePage, before);
  EXPECT_EQ(writePage->foreColor, 15u);
  EXPECT_EQ(writePage->textRow, 1);
  EXPECT_TRUE(AllPixelsAre(0));
  // The calls that were skipped leave the error for whoever handles it.
  EXPECT_EQ(pendingError.load(), 5);
}

// The display's side of the hand-off, on a thread of its own: grants a requested lock after
// checking that the old screen is still in place, then waits for the release.
TEST_F(Screen, ModeChangeWaitsForTheDisplayToGrantTheLock) {
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  ScreenImage* const oldScreen = displayPage.load();
  // Set only after the change to mode 0, which would otherwise wait for a grant before the display
  // thread exists.
  threadsRunning.store(1);
  std::atomic<bool> oldScreenShownAtGrant{false};
  std::atomic<bool> released{false};
  std::thread display([&] {
    while (displayLock.load() != 1) std::this_thread::yield();
    // Must come before the grant: once the lock is 2, the other thread may replace displayPage at
    // any time.
    oldScreenShownAtGrant.store(displayPage.load() == oldScreen);
    displayLock.store(2);
    while (displayLock.load() != 0) std::this_thread::yield();
    released.store(true);
  });
  // Stores 1 to request the lock, waits for the 2, swaps the page and stores 0, which ends the
  // second loop of the display thread.
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
  display.join();
  EXPECT_TRUE(oldScreenShownAtGrant.load());
  EXPECT_TRUE(released.load());
  EXPECT_EQ(displayLock.load(), 0u);
  EXPECT_EQ(displayPage.load(), writePage);
  EXPECT_EQ(writePage->screenMode, 12);
  EXPECT_EQ(screenValid.load(), 0u);
}

TEST_F(Screen, ModeChangeTakesNoLockBeforeTheThreadsRun) {
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  threadsRunning.store(0);
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);  // would wait for ever if it asked for the lock
  EXPECT_EQ(displayLock.load(), 0u);
  EXPECT_EQ(writePage->screenMode, 12);
}

TEST_F(Screen, ModeChangeStopsWaitingWhenTheProcessShutsDown) {
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  threadsRunning.store(1);
  // With no display thread to store the 2, this word is what ends the wait. The change still
  // completes, and the lock must be back at 0.
  stopRequested.store(1);  // the main thread is in shutdown and presents nothing more
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
  EXPECT_EQ(writePage->screenMode, 12);
  EXPECT_EQ(displayLock.load(), 0u);
}

TEST(ImageTable, ReusesReleasedNumbersAndKeepsRecordsInPlace) {
  const int first = Image_Allocate();
  ScreenImage* record = Image_Get(first);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->valid, 1);
  record->pixels = new PixelMemory(64);
  // The test does not delete the buffer itself; with this flag set, that is left to Image_Free.
  record->flags = FreePixels;
  const int second = Image_Allocate();
  // A further allocation must not move existing records, since pointers such as writePage are kept
  // across calls.
  EXPECT_EQ(Image_Get(first), record);
  Image_Free(first);
  EXPECT_EQ(Image_Get(first), nullptr);
  Image_Free(first);  // a second release does nothing
  EXPECT_EQ(Image_Allocate(), first);
  // A reused number starts with an empty record; the old pointer would lead to the released
  // buffer.
  EXPECT_EQ(Image_Get(first)->pixels, nullptr);
  Image_Free(first);
  Image_Free(second);
  // Number 0 does not name an image.
  EXPECT_EQ(Image_Get(0), nullptr);
}

}  // namespace
