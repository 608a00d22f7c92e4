// What the measurements read back from the board's window besides its clock (support/board_clock.h):
// its speed, its cursor mark, and whether a picture shows the whole first screen.
#pragma once

#include <optional>

#include "harness/xserver_harness.h"

namespace perf {

// The speed the board shows, or nullopt when the picture caught the field half drawn.
std::optional<int> Board_Speed(const xharness::WindowPixels& picture);

// Whether the picture shows the red cursor mark at row and column.
bool Board_ShowsCursorMark(const xharness::WindowPixels& picture, int row, int column);

// Whether the picture shows the untouched board's first screen whole, every cell but the clock's as
// the first pass draws it: not caught in the middle of a pass.
bool Board_ShowsWholeFirstScreen(const xharness::WindowPixels& picture);

}  // namespace perf
