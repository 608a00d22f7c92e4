// The exclusive-or cursor block that the line input shows at the text cursor while it waits.
#pragma once

#include <cstdint>

#include "screen/screen_image.h"

// Whether the block is to be seen now on page: always on the built-in fonts of the ordinary
// modes; blinking every 512 ms with a TrueType font or in the modes 32 and 256. Never on a
// text page, whose own cursor is shown instead.
bool LineCursor_Wanted(const ScreenImage& page, uint32_t ticksMs);

// Draws or, drawn a second time, erases the block over the cell at target's text cursor: each
// pixel is read from source and written to target exclusive-or target's foreColor.
void LineCursor_Toggle(const ScreenImage& source, ScreenImage& target);
