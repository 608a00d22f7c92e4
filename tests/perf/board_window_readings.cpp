// The board's clock and speed read from its window's pixels, cell by cell, and its first screen
// compared with the expected one.
#include "board_window_readings.h"

#include <cstdio>
#include <string>
#include <vector>

#include "support/expected_screen.h"
#include "support/window_cells.h"

namespace perf {

namespace {

constexpr int kClockRow = 1;
constexpr int kClockColumn = 28;
constexpr int kClockCells = 19;  // "CLOCK - 24 : 5  9 " and a cell to spare
constexpr int kSpeedRow = 2;
constexpr int kSpeedColumn = 28;
constexpr int kSpeedCells = 12;  // "SPEED - 1 " and cells to spare

}  // namespace

std::optional<int> Board_ClockMinutes(const xharness::WindowPixels& picture) {
  if (picture.width != window_cells::kWidth || picture.height != window_cells::kHeight) return std::nullopt;
  const std::string text = window_cells::TextOf(picture, kClockRow, kClockColumn, kClockCells);
  int hour = 0, tenMinutes = 0, minutes = 0;
  if (std::sscanf(text.c_str(), "CLOCK - %d : %d %d", &hour, &tenMinutes, &minutes) != 3) return std::nullopt;
  if (hour < 1 || hour > 24 || tenMinutes < 0 || tenMinutes > 5 || minutes < 0 || minutes > 9) return std::nullopt;
  return (hour - 1) * 60 + tenMinutes * 10 + minutes;
}

std::optional<int> Board_Speed(const xharness::WindowPixels& picture) {
  if (picture.width != window_cells::kWidth || picture.height != window_cells::kHeight) return std::nullopt;
  const std::string text = window_cells::TextOf(picture, kSpeedRow, kSpeedColumn, kSpeedCells);
  int speed = 0;
  if (std::sscanf(text.c_str(), "SPEED -%d", &speed) != 1) return std::nullopt;
  return speed;
}

bool Board_ShowsWholeFirstScreen(const xharness::WindowPixels& picture) {
  static const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  return window_cells::Differences(picture, want, [](int row, int column) {
           return row == kClockRow && column >= kClockColumn && column < kClockColumn + kClockCells - 1;
         }) == 0;
}

}  // namespace perf
