// The exclusive-or cursor block that the line input shows at the write page's text cursor while it
// waits for a key.
#pragma once

#include <cstdint>

#include "screen/screen_image.h"

// Whether the block is to be seen now on the write page: always on the built-in fonts of the
// ordinary modes; blinking every 512 ms with a TrueType font or in the modes 32 and 256. Never on
// a text page, whose own cursor is shown instead.
bool CursorBlock_Wanted(uint32_t ticksMs);

// Draws or, drawn a second time, erases the block over the cell at the write page's text cursor:
// each pixel is read from the read page and written to the write page exclusive-or its foreColor.
void CursorBlock_Toggle();
