// The board's window read back as text cells, and the expected screen rendered to pixels, both
// with the runtime's 8 x 16 font and 16-colour palette (Screen_InitTables first).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harness/xserver_harness.h"
#include "screen/screen_image.h"
#include "support/expected_screen.h"
#include "support/glyph_recogniser.h"

namespace window_cells {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kWidth = 640;
constexpr int kHeight = 480;

inline uint32_t Rgb(int color) { return standardPalette[color] & 0xFFFFFF; }

inline std::optional<int> ColorIndex(uint32_t rgb) {
  for (int color = 0; color < 16; ++color)
    if (Rgb(color) == rgb) return color;
  return std::nullopt;
}

inline bool Ink(uint8_t code, int glyphRow, int x) {
  return font8x16[(code * kCellHeight + glyphRow) * kCellWidth + x] != 0;
}

struct WindowCell {
  char character = ' ';
  int color = 0;
  bool recognised = true;
};

// A cell of one colour is a space; a cell of black and one colour is the glyph whose ink covers
// exactly the coloured pixels, the lowest such code.
inline WindowCell CellOf(const xharness::WindowPixels& picture, int row, int column) {
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  std::optional<uint32_t> inkRgb;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const uint32_t rgb = picture.at(left + x, top + y);
      if (rgb == 0) continue;
      if (inkRgb && *inkRgb != rgb) return {' ', 0, false};
      inkRgb = rgb;
    }
  }
  if (!inkRgb) return {};
  const std::optional<int> color = ColorIndex(*inkRgb);
  if (!color) return {' ', 0, false};
  InkPattern ink{};
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if (picture.at(left + x, top + y) != 0) ink[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
  const std::optional<uint8_t> code = Glyph_WithInk(ink);
  if (!code) return {' ', 0, false};
  return {static_cast<char>(*code), *color, true};
}

inline std::string TextOf(const xharness::WindowPixels& picture, int row, int column, int count) {
  std::string text;
  for (int at = column; at < column + count; ++at) {
    const WindowCell cell = CellOf(picture, row, at);
    text += cell.recognised ? cell.character : '\x7F';
  }
  return text;
}

// The expected screen as the window shows it: ink in its palette colour on black.
inline std::vector<uint32_t> Render(const expected::Screen& screen) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0);
  for (int row = 1; row <= expected::kRows; ++row) {
    for (int column = 1; column <= expected::kColumns; ++column) {
      const expected::Cell& cell = screen.at(row, column);
      for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x)
          if (Ink(static_cast<uint8_t>(cell.character), y, x))
            pixels[static_cast<size_t>((row - 1) * kCellHeight + y) * kWidth + (column - 1) * kCellWidth + x] =
                Rgb(cell.color);
    }
  }
  return pixels;
}

// Pixels that differ, outside the cells for which skipCell holds.
template <class SkipCell>
size_t Differences(const xharness::WindowPixels& picture, const std::vector<uint32_t>& want, SkipCell skipCell) {
  if (picture.width != kWidth || picture.height != kHeight) return want.size();
  size_t differences = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!skipCell(y / kCellHeight + 1, x / kCellWidth + 1) &&
          picture.at(x, y) != want[static_cast<size_t>(y) * kWidth + x])
        ++differences;
  return differences;
}

}  // namespace window_cells
