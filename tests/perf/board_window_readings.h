// What the measurements read back from the board's window besides its clock (support/board_clock.h):
// its speed and its cursor mark.
#pragma once

#include <optional>

#include "harness/xserver_harness.h"

namespace perf {

// The speed the board shows, or nullopt when the picture caught the field half drawn.
std::optional<int> Board_Speed(const xharness::WindowPixels& picture);

// Whether the picture shows the red cursor mark at row and column.
bool Board_ShowsCursorMark(const xharness::WindowPixels& picture, int row, int column);

}  // namespace perf
