// Reading the screen image back as text cells, and a fresh mode 12 screen for tests.
#include "support/screen_cells.h"

#include <array>
#include <map>

#include "frame/shared_flags.h"
#include "screen/screen_mode.h"

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
using InkPattern = std::array<uint8_t, kCellHeight>;  // one bit a pixel, the leftmost in bit 7

// Lowest code with each ink pattern of font8x16; codes 0 and 255 only where nothing else has it.
std::map<InkPattern, uint8_t> BuildGlyphIndex() {
  std::map<InkPattern, uint8_t> index;
  const auto add = [&index](int code) {
    InkPattern pattern{};
    for (int row = 0; row < kCellHeight; ++row)
      for (int x = 0; x < kCellWidth; ++x)
        if (font8x16[(code * kCellHeight + row) * kCellWidth + x]) pattern[row] |= uint8_t(0x80 >> x);
    index.emplace(pattern, static_cast<uint8_t>(code));  // keeps the first code listed
  };
  for (int code = 1; code < 255; ++code) add(code);
  add(0);
  add(255);
  return index;
}

bool glyphIndexStale = true;

const std::map<InkPattern, uint8_t>& GlyphIndex() {
  static std::map<InkPattern, uint8_t> index;
  if (glyphIndexStale) {
    index = BuildGlyphIndex();
    glyphIndexStale = false;
  }
  return index;
}

Cell TextPageCell(const ScreenImage& image, int row, int column) {
  const size_t at = (static_cast<size_t>(row - 1) * image.width + (column - 1)) * 2;
  const uint8_t attribute = image.pixels->byte(at + 1);
  Cell cell;
  cell.character = image.pixels->byte(at);
  cell.foreColor = attribute & 15;
  cell.backColor = attribute >> 4;
  cell.blank = cell.character == ' ' || cell.character == 0 || cell.character == 255;
  return cell;
}

}  // namespace

Cell CellAt(const ScreenImage& image, int row, int column) {
  if (image.isText) return TextPageCell(image, row, column);
  Cell cell;
  if (image.font != 16) {
    cell.recognised = false;
    return cell;
  }
  const size_t top = static_cast<size_t>(row - 1) * kCellHeight * image.width + static_cast<size_t>(column - 1) * kCellWidth;
  const uint32_t first = image.pixels->byte(top);
  uint32_t second = first;
  InkPattern firstInk{};  // pixels of the first colour
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const uint32_t pixel = image.pixels->byte(top + static_cast<size_t>(y) * image.width + x);
      if (pixel == first) {
        firstInk[y] |= uint8_t(0x80 >> x);
      } else if (second == first || pixel == second) {
        second = pixel;
      } else {
        cell.recognised = false;  // three colours: no glyph draws that
        cell.blank = false;
        return cell;
      }
    }
  }
  if (second == first) {
    cell.foreColor = cell.backColor = first;
    return cell;
  }
  InkPattern secondInk{};
  for (int y = 0; y < kCellHeight; ++y) secondInk[y] = static_cast<uint8_t>(~firstInk[y]);
  const auto& index = GlyphIndex();
  const auto asFirst = index.find(firstInk);
  const auto asSecond = index.find(secondInk);
  cell.blank = false;
  const auto better = [](auto a, auto b) {  // lowest code, 0 and 255 last
    const auto rank = [](uint8_t code) { return code == 0 || code == 255 ? 256 + code : int{code}; };
    return rank(a->second) <= rank(b->second);
  };
  if (asFirst != index.end() && (asSecond == index.end() || better(asFirst, asSecond))) {
    cell.character = asFirst->second;
    cell.foreColor = first;
    cell.backColor = second;
  } else if (asSecond != index.end()) {
    cell.character = asSecond->second;
    cell.foreColor = second;
    cell.backColor = first;
  } else {
    cell.recognised = false;
  }
  return cell;
}

std::string RowText(const ScreenImage& image, int row) {
  const int columns = image.isText ? image.width : image.width / kCellWidth;
  std::string text;
  for (int column = 1; column <= columns; ++column) {
    const Cell cell = CellAt(image, row, column);
    text += !cell.recognised ? '\x7F' : cell.blank ? ' ' : static_cast<char>(cell.character);
  }
  return text;
}

void TestScreen_Reset() {
  threadsRunning.store(0);
  pendingError.store(0);
  eventPending.store(0);
  Screen_InitTables();
  glyphIndexStale = true;
  Screen_SetMode(0, 0, 0, 0, 0, 1);
  Screen_SetMode(12, 0, 0, 0, 0, 1);
}
