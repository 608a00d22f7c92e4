// The built-in window icon loads as the 32 × 32, 256-colour picture of its emblem.
#include "frame/window_icon.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

namespace {

// Decodes the icon's bytes with SDL and checks the picture by palette index and by colour.
// LoadedIcon owns the surface for the length of a test, and SDL closes the memory stream itself
// because of the final argument 1. Its pixel and colour readers dereference the surface, so each
// test first asserts that loading succeeded. They also assume one byte per pixel and a palette,
// which the loading test confirms.
struct LoadedIcon {
  SDL_Surface* surface;
  LoadedIcon()
      : surface(SDL_LoadBMP_RW(SDL_RWFromConstMem(windowIconBmp.data(), static_cast<int>(windowIconBmp.size())), 1)) {}
  ~LoadedIcon() { SDL_FreeSurface(surface); }
  uint8_t pixel(int x, int y) const { return static_cast<const uint8_t*>(surface->pixels)[y * surface->pitch + x]; }
  uint32_t color(int x, int y) const {
    const SDL_Color& c = surface->format->palette->colors[pixel(x, y)];
    return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
  }
};

TEST(WindowIcon, IsABmpFileOf2102Bytes) {
  // 14 bytes of file header, 40 of picture header, 256 * 4 of palette and 32 * 32 of pixels make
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
  // Asserted, not just expected, since the next line reads through the pointer.
  ASSERT_NE(icon.surface->format->palette, nullptr);
  EXPECT_EQ(icon.surface->format->palette->ncolors, 256);
}

TEST(WindowIcon, ShowsARedMapPinEdgedInWhiteOnAGridOnDarkBlue) {
  LoadedIcon icon;
  ASSERT_NE(icon.surface, nullptr);
  struct Expected {
    int x, y;
    IconColor color;
    const char* where;
  };
  // Points on both sides of an outline fix its position: at row 11 the head begins at x = 8 and
  // its edge is at x = 7.
  const Expected expected[] = {
      {0, 0, IconBackground, "top left corner"},
      {31, 31, IconBackground, "bottom right corner"},
      {15, 4, IconPin, "top of the head"},
      {15, 3, IconEdge, "edge above the head"},
      {15, 11, IconEdge, "the hole in the head"},
      {8, 11, IconPin, "left of the hole"},
      {7, 11, IconEdge, "edge left of the head"},
      {24, 11, IconEdge, "edge right of the head"},
      {15, 28, IconPin, "the tip, left half"},
      {16, 28, IconPin, "the tip, right half"},
      {15, 29, IconEdge, "edge below the tip"},
      {11, 26, IconGrid, "a grid line beside the pin's point"},
      {3, 0, IconGrid, "a grid line at the top edge"},
      {0, 20, IconGrid, "a grid line at the left edge"},
      {4, 4, IconBackground, "between the grid lines"},
  };
  for (const Expected& pixel : expected)
    EXPECT_EQ(icon.pixel(pixel.x, pixel.y), pixel.color) << pixel.where << ", " << pixel.x << ", " << pixel.y;
  // The emblem is the same on either side of its middle.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(icon.pixel(x, y), icon.pixel(31 - x, y)) << x << ", " << y;
  // The checks above compare only palette indices, so a wrong palette would pass them. One pixel
  // of each index used there fixes its colour as 0xRRGGBB.
  EXPECT_EQ(icon.color(0, 0), 0x102060u);
  EXPECT_EQ(icon.color(15, 4), 0xD81818u);
  EXPECT_EQ(icon.color(15, 3), 0xFFFFFFu);
  EXPECT_EQ(icon.color(3, 0), 0x3058A8u);
}

}  // namespace
