// Drawing of a text page cell by cell from the built-in glyph sets.
#include "screen/private/display_text.h"

#include <vector>

#include "screen/private/glyph_drawing.h"

// Paints a page of character and attribute byte pairs one pixel line at a time. Each glyph row is
// expanded across all columns into a line buffer, which Display_PlaceRow then puts on the target.
// A font without a built-in cell draws nothing.
void Display_DrawTextPage(const uint8_t* cells, int columns, int rows, uint32_t font, const uint32_t* palette,
                          const PictureTarget& target) {
  const GlyphCell glyphCell = Glyph_CellOf(font);
  if (glyphCell.table == nullptr) return;
  const int cellWidth = glyphCell.widthPixels;
  const int cellHeight = glyphCell.rowCount;
  const auto rowsPerGlyph = static_cast<size_t>(glyphCell.rowsPerGlyph);
  const auto firstGlyphRow = static_cast<size_t>(glyphCell.firstRow);
  const int pixelRepeat = cellWidth / 8;  // 2 for the wide fonts of 40-column pages
  const int widthPixels = columns * cellWidth;
  std::vector<uint32_t> line(static_cast<size_t>(widthPixels));
  for (int row = 0; row < rows; ++row) {
    const uint8_t* rowCells = cells + static_cast<size_t>(row) * static_cast<size_t>(columns) * 2;
    for (int glyphRow = 0; glyphRow < cellHeight; ++glyphRow) {
      uint32_t* pixel = line.data();
      for (int column = 0; column < columns; ++column) {
        const uint8_t character = rowCells[2 * column];
        const uint8_t attribute = rowCells[2 * column + 1];
        const uint32_t ink = palette[attribute & 15];
        // All four upper bits select the paper, so 0x1F is ink 15 on paper 1.
        const uint32_t paper = palette[attribute >> 4];
        // A glyph row takes eight bytes, one a pixel. In font 14, character 65 starts at (65 * 16
        // + 1) * 8 = 8328.
        const uint8_t* bits =
            glyphCell.table + (character * rowsPerGlyph + firstGlyphRow + static_cast<size_t>(glyphRow)) * 8;
        for (int x = 0; x < cellWidth; ++x) *pixel++ = bits[x / pixelRepeat] != 0 ? ink : paper;
      }
      Display_PlaceRow(line.data(), widthPixels, row * cellHeight + glyphRow, target);
    }
  }
}
