// The built-in window icon loads as the 32 × 32, 256-colour picture of its emblem.
#include "frame/window_icon.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

namespace {

// Holds the decoded icon for one test and frees it at the end. The surface is null when loading
// fails, so a test asserts it before calling pixel or color.
struct LoadedIcon {
  SDL_Surface* surface;
  LoadedIcon()
      : surface(SDL_LoadBMP_RW(SDL_RWFromConstMem(windowIconBmp.data(), static_cast<int>(windowIconBmp.size())), 1)) {}
  ~LoadedIcon() { SDL_FreeSurface(surface); }
  // Rows are pitch bytes apart, which may exceed the width. One byte per pixel is assumed, as the
  // 8-bit test checks.
  uint8_t pixel(int x, int y) const { return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x]; }
  // Looks the pixel's index up in the palette and packs the entry as 0xRRGGBB.
  uint32_t color(int x, int y) const {
    const SDL_Color& c = surface->format->palette->colors[pixel(x, y)];
    return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
  }
};

TEST(WindowIcon, IsABmpFileOf2102Bytes) {
  // 14 bytes of file header, 40 of info header, 256 x 4 of palette and 32 x 32 of pixels make
  // 2102.
  EXPECT_EQ(windowIconBmp.size(), 2102u);
  EXPECT_EQ(windowIconBmp[0], 'B');
  EXPECT_EQ(windowIconBmp[1], 'M');
}

TEST(WindowIcon, LoadsFromMemoryAs32By32With256Colours) {
  LoadedIcon icon;
  ASSERT_NE(icon.surface, nullptr) << SDL_GetError();
  EXPECT_EQ(icon.surface->w, 32);
  EXPECT_EQ(icon.surface->h, 32);
  EXPECT_EQ(icon.surface->format->BitsPerPixel, 8);
  ASSERT_NE(icon.surface->format->palette, nullptr);
  EXPECT_EQ(icon.surface->format->palette->ncolors, 256);
}

TEST(WindowIcon, ShowsARedCrossEdgedInWhiteOnDarkBlue) {
  LoadedIcon icon;
  ASSERT_NE(icon.surface, nullptr);
  EXPECT_EQ(icon.pixel(0, 0), IconBackground);
  EXPECT_EQ(icon.pixel(31, 31), IconBackground);
  EXPECT_EQ(icon.pixel(15, 15), IconCross);
  EXPECT_EQ(icon.pixel(15, 4), IconCross);  // top of the upright bar
  // Going up column 15, the edge is a single pixel between cross and background.
  EXPECT_EQ(icon.pixel(15, 3), IconEdge);
  EXPECT_EQ(icon.pixel(15, 2), IconBackground);
  EXPECT_EQ(icon.pixel(27, 16), IconCross);  // end of the cross bar
  EXPECT_EQ(icon.pixel(28, 16), IconEdge);
  EXPECT_EQ(icon.pixel(4, 4), IconBackground);  // between the arms
  EXPECT_EQ(icon.color(0, 0), 0x102060u);
  EXPECT_EQ(icon.color(15, 15), 0xD81818u);
  EXPECT_EQ(icon.color(15, 3), 0xFFFFFFu);
}

}  // namespace
