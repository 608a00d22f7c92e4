// What the measurements read back from the board's window: its clock, its speed, and whether a
// picture shows the whole first screen.
#pragma once

#include <optional>

#include "harness/xserver_harness.h"

namespace perf {

constexpr int kClockMinutesPerDay = 24 * 60;
constexpr int kPassesPerClockMinute = 5;

// The board's clock as minutes after 1:00 (0 to 1439), or nullopt when the picture caught the
// clock field half drawn.
std::optional<int> Board_ClockMinutes(const xharness::WindowPixels& picture);

// The speed the board shows, or nullopt when the picture caught the field half drawn.
std::optional<int> Board_Speed(const xharness::WindowPixels& picture);

// Whether the picture shows the untouched board's first screen whole, every cell but the clock's as
// the first pass draws it: not caught in the middle of a pass.
bool Board_ShowsWholeFirstScreen(const xharness::WindowPixels& picture);

}  // namespace perf
