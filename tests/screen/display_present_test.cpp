// Display_Present on SDL's dummy video driver: window size, change detection, the hand-offs and full screen.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "core/shared_words.h"
#include "screen/display.h"
#include "screen/private/screen_words.h"
#include "screen/screen_image.h"
#include "screen/screen_mode.h"
#include "support/display_updates.h"
#include "support/environment.h"
#include "support/runtime_reset.h"

namespace {

// Sets up the state that the program shares with the display, presents it, and reads the pixels
// back from SDL's video surface. SDL starts once for the suite, while the fixture resets the
// runtime and returns to mode 0 before each test. Most tests draw into the memory of displayPage,
// call Present to learn whether the window was updated, and compare the surface with the pattern.
// Page and surface are fetched again after a mode change, since either may have been replaced.
constexpr uint32_t kRgb = 0xFFFFFF;

// Expects 32-bit pixels. The pitch counts bytes, so the row is found in bytes too. The top byte is
// masked off because palette entries hold 0xFF there: 0xFF102030 compares as 0x102030.
uint32_t SurfacePixel(const SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  uint32_t pixel;
  std::memcpy(&pixel, row + 4 * static_cast<size_t>(x), sizeof pixel);
  return pixel & kRgb;
}

// Makes every pixel read as 0x7F7F7F, a mark that survives only where nothing is drawn afterwards.
void ScribbleOver(SDL_Surface* surface) {
  std::memset(surface->pixels, 0x7F, static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h));
}

// Blocks of 40 x 30 pixels that use all sixteen colours in every row of blocks. The last pixel
// (639, 479) gives (15 + 3 * 15) % 16 = 12.
uint8_t PatternColor(int x, int y) { return static_cast<uint8_t>((x / 40 + 3 * (y / 30)) % 16); }

class DisplayPresent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Has to come before SDL_Init, which reads the variable to choose its driver.
    TestEnvironment_Set("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Screen_InitTables();
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    TestRuntime_Reset();
    // No full-screen mode is on offer until a test lists some.
    videoModes.clear();
    Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  }

  static void SelectModeTwelveWithPattern() {
    Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
    // Loaded after the mode change, so that the pattern goes to the new page. It takes one byte
    // for each of the 640 x 480 pixels.
    PixelMemory& pixels = *displayPage.load()->pixels;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) pixels.setByte(static_cast<size_t>(y) * 640 + x, PatternColor(x, y));
    }
  }

  // Presents and tells whether the window was updated.
  static bool Present() {
    // Display_Present also returns true when there was nothing to draw, so the update counter
    // tells the two apart.
    const uint64_t updatesBefore = displayUpdates;
    EXPECT_TRUE(Display_Present());
    return displayUpdates != updatesBefore;
  }

  static void ExpectUpdated(const std::vector<SDL_Rect>& want) {
    ASSERT_EQ(lastUpdateRects.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      const SDL_Rect& got = lastUpdateRects[i];
      EXPECT_TRUE(got.x == want[i].x && got.y == want[i].y && got.w == want[i].w && got.h == want[i].h)
          << "rectangle " << i << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h << ", want "
          << want[i].x << "," << want[i].y << " " << want[i].w << "x" << want[i].h;
    }
  }

  // Every pixel of the window as the image now holds it.
  static void ExpectImageShown(const SDL_Surface* surface) {
    const ScreenImage& page = *displayPage.load();
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x)
        wrong += SurfacePixel(surface, x, y) !=
                 (page.palette->get(page.pixels->byte(static_cast<size_t>(y) * 640 + x)) & kRgb);
    }
    EXPECT_EQ(wrong, 0);
  }

  // The pattern with each pixel a block of scale x scale from the offset on, and black around it.
  static void ExpectPatternShown(const SDL_Surface* surface, int offsetX = 0, int offsetY = 0, int scale = 1) {
    const Palette& palette = *displayPage.load()->palette;
    int wrong = 0;
    for (int y = 0; y < surface->h; ++y) {
      for (int x = 0; x < surface->w; ++x) {
        const int pictureX = (x - offsetX) / scale;
        const int pictureY = (y - offsetY) / scale;
        const bool inside = x >= offsetX && y >= offsetY && pictureX < 640 && pictureY < 480;
        wrong += SurfacePixel(surface, x, y) != (inside ? palette.get(PatternColor(pictureX, pictureY)) & kRgb : 0);
      }
    }
    EXPECT_EQ(wrong, 0) << "at scale " << scale << " from " << offsetX << "," << offsetY;
  }
};

TEST_F(DisplayPresent, StartUpTextPageShowsA640By400BlackWindow) {
  EXPECT_TRUE(Present());
  const SDL_Surface* surface = SDL_GetVideoSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 640);
  EXPECT_EQ(surface->h, 400);
  int lit = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) lit += SurfacePixel(surface, x, y) != 0;
  EXPECT_EQ(lit, 0);
}

TEST_F(DisplayPresent, TextPageCellShowsItsGlyphInItsColours) {
  PixelMemory& cells = *displayPage.load()->pixels;
  cells.setByte(0, 'A');
  // The low four bits choose the ink, 15, and the high ones the background, 1.
  cells.setByte(1, 0x1F);  // white on blue
  ASSERT_TRUE(Present());
  const SDL_Surface* surface = SDL_GetVideoSurface();
  int wrong = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // A glyph takes 128 entries, 16 rows of 8, so 'A' (65) starts at 8320.
      const bool ink = font8x16['A' * 128 + y * 8 + x] != 0;
      wrong += SurfacePixel(surface, x, y) != (ink ? 0xFFFFFFu : 0x0000AAu);
    }
  }
  EXPECT_EQ(wrong, 0);
  // The first pixel of the next cell, which must still be black.
  EXPECT_EQ(SurfacePixel(surface, 8, 0), 0u);
}

TEST_F(DisplayPresent, ModeTwelveShowsTheWholeImageThroughThePalette) {
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  SDL_Surface* surface = SDL_GetVideoSurface();
  EXPECT_EQ(surface->w, 640);
  EXPECT_EQ(surface->h, 480);
  EXPECT_FALSE(surface->flags & SDL_FULLSCREEN);
  ExpectPatternShown(surface);
}

TEST_F(DisplayPresent, TextPageAtScaleThreeShowsEachGlyphPixelAsABlock) {
  Display_SetWindowScale(3);
  PixelMemory& cells = *displayPage.load()->pixels;
  cells.setByte(0, 'A');
  cells.setByte(1, 0x1F);  // white on blue
  ASSERT_TRUE(Present());
  const SDL_Surface* surface = SDL_GetVideoSurface();
  EXPECT_EQ(surface->w, 1920);
  EXPECT_EQ(surface->h, 1200);
  int wrong = 0;
  for (int y = 0; y < 3 * 16; ++y) {
    for (int x = 0; x < 3 * 9; ++x) {
      const bool ink = x < 24 && font8x16['A' * 128 + (y / 3) * 8 + x / 3] != 0;
      wrong += SurfacePixel(surface, x, y) != (x >= 24 ? 0u : ink ? 0xFFFFFFu : 0x0000AAu);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The window at the scale set, each pixel a block; a changed pixel updates the rows of its block alone.
TEST_F(DisplayPresent, WindowAtScaleTwoShowsBlocksAndUpdatesTheScaledRows) {
  Display_SetWindowScale(2);
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  SDL_Surface* surface = SDL_GetVideoSurface();
  EXPECT_EQ(surface->w, 1280);
  EXPECT_EQ(surface->h, 960);
  EXPECT_FALSE(surface->flags & SDL_FULLSCREEN);
  ExpectPatternShown(surface, 0, 0, 2);
  ScribbleOver(surface);
  displayPage.load()->pixels->setByte(479 * 640 + 639, PatternColor(639, 479) ^ 1);
  EXPECT_TRUE(Present());
  ExpectUpdated({{0, 958, 1280, 2}});
  const uint32_t changed = displayPage.load()->palette->get(PatternColor(639, 479) ^ 1) & kRgb;
  for (const auto& [x, y] : {std::pair{1278, 958}, {1279, 958}, {1278, 959}, {1279, 959}})
    EXPECT_EQ(SurfacePixel(surface, x, y), changed) << x << "," << y;
  EXPECT_EQ(SurfacePixel(surface, 1279, 957), 0x7F7F7Fu) << "a row that did not change was drawn";
}

// A new scale in the window is a new video mode with the whole picture, as the desktop's scale of a
// window moved to another monitor gives one.
TEST_F(DisplayPresent, WindowTakesANewScaleOnTheNextPresentation) {
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  const uint32_t videoModesBefore = Display_VideoModeCount();
  Display_SetWindowScale(3);
  EXPECT_TRUE(Present());
  EXPECT_EQ(Display_VideoModeCount(), videoModesBefore + 1);
  EXPECT_EQ(SDL_GetVideoSurface()->w, 1920);
  EXPECT_EQ(SDL_GetVideoSurface()->h, 1440);
  ExpectPatternShown(SDL_GetVideoSurface(), 0, 0, 3);
  Display_SetWindowScale(20);  // beyond the largest: 8
  EXPECT_TRUE(Present());
  EXPECT_EQ(SDL_GetVideoSurface()->w, 5120);
}

TEST_F(DisplayPresent, UnchangedImageMakesNoUpdateAndNoConversion) {
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  SDL_Surface* surface = SDL_GetVideoSurface();
  ScribbleOver(surface);
  EXPECT_FALSE(Present());
  // The mark is still there, so the surface was not even rewritten with the same picture.
  EXPECT_EQ(SurfacePixel(surface, 320, 240), 0x7F7F7Fu);
}

TEST_F(DisplayPresent, OneChangedPixelUpdatesItsRowAlone) {
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  SDL_Surface* surface = SDL_GetVideoSurface();
  ScribbleOver(surface);
  displayPage.load()->pixels->setByte(479 * 640 + 639, PatternColor(639, 479) ^ 1);
  EXPECT_TRUE(Present());
  EXPECT_EQ(SurfacePixel(surface, 639, 479), displayPage.load()->palette->get(PatternColor(639, 479) ^ 1) & kRgb);
  EXPECT_EQ(SurfacePixel(surface, 639, 478), 0x7F7F7Fu) << "a row that did not change was drawn";
  ExpectUpdated({{0, 479, 640, 1}});
}

// Two cells of a still picture, twenty text rows apart: each is one run of 16 changed pixel rows, and
// the window takes the two runs across its width, not the band between them.
TEST_F(DisplayPresent, TwoCellsTwentyTextRowsApartUpdateTwoFullWidthRectangles) {
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  PixelMemory& pixels = *displayPage.load()->pixels;
  for (const auto& [row, column] : {std::pair{3, 10}, {23, 70}}) {
    for (int y = 16 * (row - 1); y < 16 * row; ++y)
      for (int x = 8 * (column - 1); x < 8 * column; ++x)
        pixels.setByte(static_cast<size_t>(y) * 640 + x, PatternColor(x, y) ^ 15);
  }
  EXPECT_TRUE(Present());
  ExpectUpdated({{0, 32, 640, 16}, {0, 352, 640, 16}});
  ExpectImageShown(SDL_GetVideoSurface());
}

TEST_F(DisplayPresent, ChangedPaletteEntryAmongTheFirstSixteenRedraws) {
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  Palette& palette = *displayPage.load()->palette;
  palette.set(15, 0xFF123456);
  EXPECT_TRUE(Present());
  ExpectPatternShown(SDL_GetVideoSurface());
  ExpectUpdated({{0, 0, 640, 480}});
  palette.set(16, 0xFF654321);  // not used by a 16-colour page
  EXPECT_FALSE(Present());
}

TEST_F(DisplayPresent, InvalidScreenRedrawsEvenWhenNothingChanged) {
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  ScribbleOver(SDL_GetVideoSurface());
  screenValid.store(0);
  EXPECT_TRUE(Present());
  EXPECT_EQ(screenValid.load(), 1u);
  ExpectPatternShown(SDL_GetVideoSurface());
  ExpectUpdated({{0, 0, 640, 480}});
}

TEST_F(DisplayPresent, ModeChangeHoldingTheLockGetsItGrantedAndNothingDrawn) {
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  // Colour 0 becomes 9, so there is something to draw and only the lock can hold it back. The
  // change is still shown once the lock is free.
  displayPage.load()->pixels->setByte(0, 9);
  // The lock is 1 when a mode change asks for it, 2 once the display has granted it, and 0 when
  // free.
  displayLock.store(1);
  EXPECT_FALSE(Present());
  EXPECT_EQ(displayLock.load(), 2u);
  EXPECT_FALSE(Present());  // still held: granted, nothing drawn
  EXPECT_EQ(displayLock.load(), 2u);
  displayLock.store(0);
  EXPECT_TRUE(Present());
}

TEST_F(DisplayPresent, LineInputHandOffEndsAfterOnePresentation) {
  // A value of -1 asks for a single presentation and falls back to 0, while 1 stays on.
  autoDisplay.store(-1);
  EXPECT_TRUE(Display_Present());
  EXPECT_EQ(autoDisplay.load(), 0);
  autoDisplay.store(1);
  EXPECT_TRUE(Display_Present());
  EXPECT_EQ(autoDisplay.load(), 1);
}

TEST_F(DisplayPresent, AltEnterCyclesThroughClosestAndFourByThreeModes) {
  videoModes = {{800, 600}, {700, 500}};  // the closest, 700 x 500, is not 4:3
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());

  Display_RequestFullScreenToggle();
  EXPECT_TRUE(Present());
  EXPECT_EQ(fullScreenMode.load(), 1);
  SDL_Surface* surface = SDL_GetVideoSurface();
  EXPECT_EQ(surface->w, 700);
  EXPECT_EQ(surface->h, 500);
  EXPECT_TRUE(surface->flags & SDL_FULLSCREEN);
  ExpectPatternShown(surface, 30, 10);
  EXPECT_EQ(SurfacePixel(surface, 29, 9), 0u);
  ExpectUpdated({{0, 0, 700, 500}});
  // Within the new mode a change updates its row where the picture lies.
  displayPage.load()->pixels->setByte(7 * 640 + 5, PatternColor(5, 7) ^ 1);
  EXPECT_TRUE(Present());
  ExpectUpdated({{30, 17, 640, 1}});
  displayPage.load()->pixels->setByte(7 * 640 + 5, PatternColor(5, 7));
  EXPECT_TRUE(Present());

  Display_RequestFullScreenToggle();
  EXPECT_TRUE(Present());
  EXPECT_EQ(fullScreenMode.load(), 2);
  surface = SDL_GetVideoSurface();
  EXPECT_EQ(surface->w, 800);
  ExpectPatternShown(surface, 80, 60);

  Display_RequestFullScreenToggle();
  EXPECT_TRUE(Present());
  EXPECT_EQ(fullScreenMode.load(), 0);
  surface = SDL_GetVideoSurface();
  EXPECT_EQ(surface->w, 640);
  EXPECT_FALSE(surface->flags & SDL_FULLSCREEN);
  EXPECT_EQ(Display_FullScreenRequests(), 0);
}

// Full screen takes the largest scale that fits the mode, whatever the window's, and the window its own
// again after it.
TEST_F(DisplayPresent, FullScreenAtTwiceThePictureShowsItCentredAtTheLargestScale) {
  videoModes = {{1920, 1080}};
  Display_SetWindowScale(3);
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  Display_RequestFullScreenToggle();
  ASSERT_TRUE(Present());
  SDL_Surface* surface = SDL_GetVideoSurface();
  ASSERT_EQ(surface->w, 1920);
  ASSERT_EQ(surface->h, 1080);
  EXPECT_TRUE(surface->flags & SDL_FULLSCREEN);
  ExpectPatternShown(surface, 320, 60, 2);
  displayPage.load()->pixels->setByte(7 * 640 + 5, PatternColor(5, 7) ^ 1);
  EXPECT_TRUE(Present());
  ExpectUpdated({{320, 74, 1280, 2}});
  Display_RequestFullScreenToggle();
  ASSERT_TRUE(Present());
  EXPECT_EQ(fullScreenMode.load(), 0);
  EXPECT_EQ(SDL_GetVideoSurface()->w, 1920);
  EXPECT_EQ(SDL_GetVideoSurface()->h, 1440);
}

// A system may refuse a full-screen mode: the board goes on in its window, and the next Alt+Enter tries again.
TEST_F(DisplayPresent, RefusedFullScreenModeKeepsThePictureInTheWindow) {
  videoModes = {{800, 600}};
  SelectModeTwelveWithPattern();
  ASSERT_TRUE(Present());
  fullScreenModesFail = true;
  Display_RequestFullScreenToggle();
  EXPECT_TRUE(Present());
  EXPECT_EQ(fullScreenMode.load(), 0);
  const SDL_Surface* surface = SDL_GetVideoSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 640);
  EXPECT_EQ(surface->h, 480);
  EXPECT_FALSE(surface->flags & SDL_FULLSCREEN);
  ExpectPatternShown(surface);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  fullScreenModesFail = false;
  Display_RequestFullScreenToggle();
  EXPECT_TRUE(Present());
  EXPECT_EQ(fullScreenMode.load(), 1);
  EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
}

TEST_F(DisplayPresent, AltEnterWithTheClosestModeFourByThreeReturnsToTheWindow) {
  videoModes = {{1024, 768}, {800, 600}};
  SelectModeTwelveWithPattern();
  Display_RequestFullScreenToggle();
  Present();
  EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
  Display_RequestFullScreenToggle();
  Present();
  EXPECT_EQ(fullScreenMode.load(), 0);
  EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
}

// SDL clears SDL_FULLSCREEN on the surface when full screen is left without the program (the
// browser's Escape): that is one request back to the window, not a step of the cycle, and it comes
// before a step that waits.
TEST_F(DisplayPresent, SurfaceLeavingFullScreenByItselfGoesBackToTheWindowBeforeTheStep) {
  videoModes = {{800, 600}, {700, 500}};
  SelectModeTwelveWithPattern();
  Display_RequestFullScreenToggle();
  ASSERT_TRUE(Present());
  ASSERT_EQ(fullScreenMode.load(), 1);
  SDL_GetVideoSurface()->flags &= ~SDL_FULLSCREEN;
  EXPECT_TRUE(Present());
  EXPECT_EQ(fullScreenMode.load(), 0);
  SDL_Surface* surface = SDL_GetVideoSurface();
  EXPECT_EQ(surface->w, 640);
  EXPECT_FALSE(surface->flags & SDL_FULLSCREEN);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  ExpectPatternShown(surface);
  EXPECT_FALSE(Present()) << "the window is not left again";

  Display_RequestFullScreenToggle();
  ASSERT_TRUE(Present());
  SDL_GetVideoSurface()->flags &= ~SDL_FULLSCREEN;
  Display_RequestFullScreenToggle();
  EXPECT_TRUE(Present());
  EXPECT_EQ(fullScreenMode.load(), 1) << "the waiting step was taken from the window";
  EXPECT_EQ(SDL_GetVideoSurface()->w, 700);
}

TEST_F(DisplayPresent, AltEnterWithoutALargeEnoughModeChangesNothing) {
  videoModes = {{640, 400}, {320, 240}};
  SelectModeTwelveWithPattern();
  Display_RequestFullScreenToggle();
  Present();
  EXPECT_EQ(fullScreenMode.load(), 0);
  EXPECT_EQ(Display_FullScreenRequests(), 0);
  EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
}

TEST_F(DisplayPresent, SmallPictureIsDoubledAndCentredInFullScreen) {
  videoModes = {{640, 480}};
  Screen_SetMode(13, 0, 0, 0, 0, kArgFirst);  // 320 x 200, 256 colours
  ScreenImage& page = *displayPage.load();
  page.pixels->setByte(0, 40);
  page.pixels->setByte(199 * 320 + 319, 200);
  page.palette->set(40, 0xFF102030);
  page.palette->set(200, 0xFFA0B0C0);
  Display_RequestFullScreenToggle();
  ASSERT_TRUE(Present());
  const SDL_Surface* surface = SDL_GetVideoSurface();
  ASSERT_EQ(surface->w, 640);
  ASSERT_EQ(surface->h, 480);
  for (const auto& [x, y] : {std::pair{0, 40}, {1, 40}, {0, 41}, {1, 41}})
    EXPECT_EQ(SurfacePixel(surface, x, y), 0x102030u);
  for (const auto& [x, y] : {std::pair{638, 438}, {639, 439}}) EXPECT_EQ(SurfacePixel(surface, x, y), 0xA0B0C0u);
  EXPECT_EQ(SurfacePixel(surface, 0, 39), 0u);
  EXPECT_EQ(SurfacePixel(surface, 2, 40), 0u);
  EXPECT_EQ(SurfacePixel(surface, 0, 440), 0u);
  // A changed row of the doubled picture is two rows of the surface.
  page.pixels->setByte(100 * 320 + 7, 40);
  ASSERT_TRUE(Present());
  ExpectUpdated({{0, 240, 640, 2}});
  for (const auto& [x, y] : {std::pair{14, 240}, {15, 241}}) EXPECT_EQ(SurfacePixel(surface, x, y), 0x102030u);
}

// The program thread draws and changes the mode while the main thread presents, as in the running
// program: the mode change waits for the display to grant the lock, and every picture is whole at the end.
TEST_F(DisplayPresent, PresentsWhileAnotherThreadDrawsAndChangesTheMode) {
  SelectModeTwelveWithPattern();
  threadsRunning.store(1);
  std::atomic<bool> done{false};
  std::thread program([&] {
    for (int round = 0; round < 3; ++round) {
      // Rounds 0 and 2 go to the text page and round 1 to mode 12, so page size and kind change
      // each time.
      Screen_SetMode(round % 2 == 0 ? 0 : 12, 0, 0, 0, 0, kArgFirst);  // waits until the display grants the lock
      ScreenImage& page = *displayPage.load();
      for (size_t i = 0; i < page.pixels->sizeBytes(); i += 7) page.pixels->setByte(i, static_cast<uint8_t>(i & 15));
      page.palette->set(3, 0xFF000000u | static_cast<uint32_t>(round));
    }
    SelectModeTwelveWithPattern();
    // Set after the last mode change, because the main thread must go on presenting, and so
    // granting the lock, for as long as this thread may wait for it.
    done.store(true);
  });
  while (!done.load()) EXPECT_TRUE(Display_Present());
  program.join();
  threadsRunning.store(0);
  EXPECT_EQ(displayLock.load(), 0u);
  // One more presentation, since the loop may have ended before it showed the last pixels drawn.
  EXPECT_TRUE(Display_Present());
  ExpectPatternShown(SDL_GetVideoSurface());
}

using DisplayPresentDeathTest = DisplayPresent;

// In a child process of its own, since the video subsystem does not come back.
TEST_F(DisplayPresentDeathTest, VideoModeThatCannotBeSetIsReported) {
  // This style runs the test program anew for the child, so the child does not inherit a process
  // that has already started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Differs from 0, which the child returns if Display_Present claims success, so that a reported
  // failure can be told from that.
  constexpr int kReportedFailure = 42;
  EXPECT_EXIT(
      {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        TestEnvironment_Set("SDL_VIDEODRIVER", "no-such-driver");
        SelectModeTwelveWithPattern();
        std::exit(Display_Present() ? 0 : kReportedFailure);
      },
      ::testing::ExitedWithCode(kReportedFailure), "");
}

}  // namespace
