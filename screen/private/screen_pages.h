// Replacing the screen by a new page, shared by mode selection and the text-height switch.
#pragma once

#include <cstddef>

#include "screen/screen_image.h"

// Replaces the start-up text screen by a text page of the given number of 80-column rows,
// all blank; the cursor and colours start afresh.
void Screen_SwitchTextRows(int rows);

// Zero-filled pixel memory for a new page of the screen. In a file of its own, so that a program
// can link memory of its own in its place.
PixelMemory* Screen_NewPagePixels(size_t sizeBytes);
