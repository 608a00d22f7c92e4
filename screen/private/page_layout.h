// The text grid laid over an image, and the row operations that printing, scrolling and clearing share.
//
// A pixel page holds one byte a pixel, row after row; text cell (r, c) covers fontWidth x fontHeight
// pixels from x = fontWidth (c - 1), y = fontHeight (r - 1). A text page holds two bytes a cell,
// row after row: the character, then its attribute (foreground in bits 0-3, background in bits 4-7).
// Widths are multiples of 8 pixels, so every text row and every cell row of 8 pixels is whole words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/screen_image.h"

struct TextGrid {
  int columns = 0;
  int rows = 0;
  int cellWidthPixels = 1;   // 1 on a text page
  int cellHeightPixels = 1;  // 1 on a text page
};

TextGrid Page_Grid(const ScreenImage& image);

// Attribute byte of a text-page cell: the image's foreground on a background.
uint8_t Page_TextAttribute(const ScreenImage& image, uint32_t backColor);

// Blanks text rows firstRow..lastRow to a background colour: its pixels on a pixel page, spaces
// in the present foreground on that background on a text page.
void Page_BlankTextRows(ScreenImage& image, int firstRow, int lastRow, uint32_t backColor);

// Moves text rows firstRow + 1..lastRow up onto firstRow..lastRow - 1 and blanks lastRow to backColor.
void Page_ScrollTextRowsUp(ScreenImage& image, int firstRow, int lastRow);

// Clears the page to a colour (only the text rows of the scrolling region when asked), puts the
// text cursor at the start of the region and the graphics cursor in the middle of the viewport.
// A cursor held at the end of a row stays held.
void Page_Clear(ScreenImage& image, uint32_t fillColor, bool scrollingRegionOnly);
