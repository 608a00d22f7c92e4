// Reading the screen image back as text cells.
#pragma once

#include <cstdint>
#include <string>

#include "screen/screen_image.h"

struct Cell {
  uint8_t character = ' ';
  uint32_t foreColor = 0;
  uint32_t backColor = 0;
  bool blank = true;       // one colour only: a space on that background
  bool recognised = true;  // false when the cell matches no glyph (two colours in no glyph's shape, or more)
};

// The cell at row, column (both from 1). On a pixel page the 8 x 16 cell is matched against
// font8x16: ink in foreColor, paper in backColor; of several matching glyphs the lowest code
// other than 0 and 255 wins, so a glyph that is the inverse of a lower one (8, 10, 219) reads
// as that one with its colours swapped. On a text page the character and attribute bytes are read.
Cell CellAt(const ScreenImage& image, int row, int column);

// The characters of a row, one a column; blank cells read as spaces, unrecognised ones as 0x7F.
std::string RowText(const ScreenImage& image, int row);
