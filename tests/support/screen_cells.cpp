// Reading the screen image back as text cells.
#include "support/screen_cells.h"

#include "support/glyph_recogniser.h"

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// Each text cell takes two bytes, character then attribute: at width 80, row 2, column 3 starts at
// byte (80 + 2) * 2 = 164. Row and column are not range-checked.
Cell TextPageCell(const ScreenImage& image, int row, int column) {
  const size_t at = (static_cast<size_t>(row - 1) * image.width + (column - 1)) * 2;
  const uint8_t attribute = image.pixels->byte(at + 1);
  Cell cell;
  cell.character = image.pixels->byte(at);
  // The low four bits are the ink and the high four the paper, so 0x1F gives 15 on 1.
  cell.foreColor = attribute & 15;
  cell.backColor = attribute >> 4;
  cell.blank = cell.character == ' ' || cell.character == 0 || cell.character == 255;
  return cell;
}

}  // namespace

Cell CellAt(const ScreenImage& image, int row, int column) {
  if (image.isText) return TextPageCell(image, row, column);
  Cell cell;
  // Glyph patterns are 16 rows high, so other fonts cannot be matched; blank stays true here, and
  // callers must test recognised first.
  if (image.font != 16) {
    cell.recognised = false;
    return cell;
  }
  const size_t top =
      static_cast<size_t>(row - 1) * kCellHeight * image.width + static_cast<size_t>(column - 1) * kCellWidth;
  const uint32_t first = image.pixels->byte(top);
  uint32_t second = first;
  InkPattern firstInk{};  // pixels of the first colour
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const uint32_t pixel = image.pixels->byte(top + static_cast<size_t>(y) * image.width + x);
      // While second equals first, no other colour has been seen; the first differing pixel sets
      // second, and any third colour ends the scan.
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
  // A solid cell has no shape to match, so it stays a space, even if it was drawn as a full block.
  if (second == first) {
    cell.foreColor = cell.backColor = first;
    return cell;
  }
  // The top left pixel may be ink or paper, so both the pattern and its complement are looked up.
  InkPattern secondInk{};
  for (int y = 0; y < kCellHeight; ++y) secondInk[y] = static_cast<uint8_t>(~firstInk[y]);
  const std::optional<uint8_t> asFirst = Glyph_WithInk(firstInk);
  const std::optional<uint8_t> asSecond = Glyph_WithInk(secondInk);
  cell.blank = false;
  if (asFirst && (!asSecond || Glyph_Rank(*asFirst) <= Glyph_Rank(*asSecond))) {
    cell.character = *asFirst;
    cell.foreColor = first;
    cell.backColor = second;
  } else if (asSecond) {
    cell.character = *asSecond;
    cell.foreColor = second;
    cell.backColor = first;
  } else {
    cell.recognised = false;
  }
  return cell;
}

std::string RowText(const ScreenImage& image, int row) {
  // A pixel page 640 wide gives 80 columns; leftover pixels narrower than a cell are ignored.
  const int columns = image.isText ? image.width : image.width / kCellWidth;
  std::string text;
  for (int column = 1; column <= columns; ++column) {
    const Cell cell = CellAt(image, row, column);
    text += !cell.recognised ? '\x7F' : cell.blank ? ' ' : static_cast<char>(cell.character);
  }
  return text;
}
