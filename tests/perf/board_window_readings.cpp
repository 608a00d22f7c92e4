// The board's speed and cursor mark read from its window's pixels, cell by cell, and its first screen
// compared with the expected one.
#include "board_window_readings.h"

#include <cstdio>
#include <string>
#include <vector>

#include "support/board_clock.h"
#include "support/expected_screen.h"
#include "support/window_cells.h"

namespace perf {

namespace {

constexpr int kSpeedRow = 2;
constexpr int kSpeedColumn = 28;
constexpr int kSpeedCells = 12;  // "SPEED - 1 " and cells to spare

}  // namespace

std::optional<int> Board_Speed(const xharness::WindowPixels& picture) {
  if (picture.width != window_cells::kWidth || picture.height != window_cells::kHeight) return std::nullopt;
  const std::string text = window_cells::TextOf(picture, kSpeedRow, kSpeedColumn, kSpeedCells);
  int speed = 0;
  if (std::sscanf(text.c_str(), "SPEED -%d", &speed) != 1) return std::nullopt;
  return speed;
}

bool Board_ShowsCursorMark(const xharness::WindowPixels& picture, int row, int column) {
  if (picture.width != window_cells::kWidth || picture.height != window_cells::kHeight) return false;
  const window_cells::WindowCell cell = window_cells::CellOf(picture, row, column);
  return cell.character == 'O' && cell.color == expected::kRed;
}

bool Board_ShowsWholeFirstScreen(const xharness::WindowPixels& picture) {
  static const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  return window_cells::Differences(picture, want, [](int row, int column) {
           return row == board_clock::kClockRow && column >= board_clock::kClockColumn &&
                  column < board_clock::kClockColumn + board_clock::kClockCells - 1;
         }) == 0;
}

}  // namespace perf
