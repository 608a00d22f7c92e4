// Drawing of a text page: each cell's glyph in the colours of its attribute.
#pragma once

#include <cstdint>

#include "screen/private/display_convert.h"

// cells holds a character byte and an attribute byte (foreground in bits 0-3, background in
// bits 4-7) per cell, row after row; palette holds at least 16 entries.
void Display_DrawTextPage(const uint8_t* cells, int columns, int rows, uint32_t font, const uint32_t* palette,
                          const PictureTarget& target);
