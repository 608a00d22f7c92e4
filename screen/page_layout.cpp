// The text grid laid over an image, and the row operations that printing, scrolling and clearing share.
#include "screen/private/page_layout.h"

#include <algorithm>

namespace {

size_t TextRowWords(const ScreenImage& image) {
  // A text row is two bytes a cell: 80 columns make 20 words. A pixel page 640 wide with a font 16
  // high makes 1280.
  if (image.isText) return size_t{image.width} * 2 / 8;
  return size_t{image.width} * static_cast<size_t>(std::max(1, Font_Height(image.font))) / 8;
}

// The word that blanks eight bytes of the page to a background colour.
uint64_t BlankWord(const ScreenImage& image, uint32_t backColor) {
  // The multiplication repeats the 16-bit cell four times: attribute 0x17 with a space is 0x1720,
  // giving 0x1720172017201720.
  if (image.isText) return (uint64_t{Page_TextAttribute(image, backColor)} << 8 | ' ') * 0x0001000100010001u;
  return uint64_t{static_cast<uint8_t>(backColor & image.colorMask)} * 0x0101010101010101u;
}

// The character grid's cells of text rows firstRow..lastRow.
struct GridCells {
  size_t first;
  size_t end;
};
// Rows count from 1 and cells from 0, with end one past the last: rows 2 to 3 of 80 columns are
// cells 80 up to 240.
GridCells CellsOfRows(const ScreenImage& image, int firstRow, int lastRow) {
  const auto columns = static_cast<size_t>(Page_Grid(image).columns);
  return {static_cast<size_t>(firstRow - 1) * columns, static_cast<size_t>(lastRow) * columns};
}

// Cells that a filled rectangle of pixels touches show no character any more.
void BlankCharactersUnder(ScreenImage& image, int x1, int y1, int x2, int y2) {
  if (image.characters == nullptr) return;
  const TextGrid grid = Page_Grid(image);
  // A partly covered cell counts as touched. The limit on row matters where the height is no
  // multiple of the cell: 200 pixels at 16 a cell hold 12 rows, yet y = 199 gives row 12, one past
  // the last.
  for (int row = y1 / grid.cellHeightPixels; row <= y2 / grid.cellHeightPixels && row < grid.rows; ++row) {
    const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(grid.columns);
    image.characters->fill(rowStart + static_cast<size_t>(x1 / grid.cellWidthPixels),
                           rowStart + static_cast<size_t>(std::min(x2 / grid.cellWidthPixels, grid.columns - 1)) + 1,
                           ' ');
  }
}

void FillViewport(ScreenImage& image, uint32_t color) {
  const uint8_t value = static_cast<uint8_t>(color & image.colorMask);
  const GraphicsState& view = image.graphics;
  const int x1 = std::max(0, view.viewX1), x2 = std::min(image.width - 1, view.viewX2);
  const int y1 = std::max(0, view.viewY1), y2 = std::min(image.height - 1, view.viewY2);
  BlankCharactersUnder(image, x1, y1, x2, y2);
  // A viewport over the whole image takes a single fill instead of a store for each pixel.
  if (x1 == 0 && y1 == 0 && x2 == image.width - 1 && y2 == image.height - 1) {
    image.pixels->fill(value);
    return;
  }
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) image.pixels->setByte(static_cast<size_t>(y) * image.width + x, value);
}

}  // namespace

TextGrid Page_Grid(const ScreenImage& image) {
  if (image.isText) return {image.width, image.height, 1, 1};
  // The lower bound of 1 keeps the divisions below from dividing by zero. They also drop partial
  // cells: 350 pixel rows at 16 a cell give 21 text rows.
  const int fontWidth = std::max(1, Font_Width(image.font));
  const int fontHeight = std::max(1, Font_Height(image.font));
  return {image.width / fontWidth, image.height / fontHeight, fontWidth, fontHeight};
}

uint8_t Page_TextAttribute(const ScreenImage& image, uint32_t backColor) {
  // Foreground 7 on background 1 gives 0x17; higher colour bits are dropped.
  return static_cast<uint8_t>((image.foreColor & 15) | (backColor & 15) << 4);
}

void Page_BlankTextRows(ScreenImage& image, int firstRow, int lastRow, uint32_t backColor) {
  const size_t rowWords = TextRowWords(image);
  const uint64_t blank = BlankWord(image, backColor);
  const size_t end = static_cast<size_t>(lastRow) * rowWords;
  // firstRow must be at least 1, as the subtraction is converted to an unsigned type. A lastRow of
  // firstRow - 1 blanks nothing.
  for (size_t word = static_cast<size_t>(firstRow - 1) * rowWords; word < end; ++word)
    image.pixels->setWord(word, blank);
  if (image.characters != nullptr) {
    const GridCells cells = CellsOfRows(image, firstRow, lastRow);
    image.characters->fill(cells.first, cells.end, ' ');
  }
}

void Page_ScrollTextRowsUp(ScreenImage& image, int firstRow, int lastRow) {
  const size_t rowWords = TextRowWords(image);
  const size_t end = static_cast<size_t>(lastRow - 1) * rowWords;
  PixelMemory& pixels = *image.pixels;
  // Going upwards reads each word before the move overwrites it. With firstRow equal to lastRow
  // nothing moves and the row is only blanked.
  for (size_t word = static_cast<size_t>(firstRow - 1) * rowWords; word < end; ++word)
    pixels.setWord(word, pixels.word(word + rowWords));
  if (CellCharacters* characters = image.characters) {
    const GridCells cells = CellsOfRows(image, firstRow, lastRow - 1);
    const auto columns = static_cast<size_t>(Page_Grid(image).columns);
    for (size_t cell = cells.first; cell < cells.end; ++cell) characters->set(cell, characters->get(cell + columns));
  }
  // The last row still holds its old pixels and characters after the move, so this has to come
  // after both loops.
  Page_BlankTextRows(image, lastRow, lastRow, image.backColor);
}

void Page_Clear(ScreenImage& image, uint32_t fillColor, bool scrollingRegionOnly) {
  // The viewport limits only a full clear of a pixel page; the other two cases blank whole text
  // rows.
  if (scrollingRegionOnly)
    Page_BlankTextRows(image, image.topRow, image.bottomRow, fillColor);
  else if (image.isText)
    Page_BlankTextRows(image, 1, image.height, fillColor);
  else
    FillViewport(image, fillColor);
  image.textRow = image.topRow;
  image.textColumn = 1;
  GraphicsState& graphics = image.graphics;
  graphics.drawAngle = 0;
  graphics.drawScale = 1;
  // The position is half the viewport's size, without its corner added: a viewport from 100 to 299
  // gives 100. The halving is done in integers, so a width of 7 gives 3.
  graphics.cursorX = static_cast<float>((graphics.viewX2 - graphics.viewX1 + 1) / 2);
  graphics.cursorY = static_cast<float>((graphics.viewY2 - graphics.viewY1 + 1) / 2);
}
