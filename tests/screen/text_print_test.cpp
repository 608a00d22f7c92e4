// Printing on the mode 12 screen: wrapping, holding, fitting, scrolling, control characters and glyph cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared_words.h"
#include "screen/screen_mode.h"
#include "screen/text_output.h"
#include "support/runtime_reset.h"
#include "support/screen_cells.h"

namespace {

// Prints texts from a chosen cursor position and checks where the cursor ends, whether it is held
// at the row's end, and which cells the screen then shows. The table tests describe each example
// as a PrintCase and hand it to RunPrintCase; the others call the printing functions themselves
// and read cells or pixels back. All of them work on the shared writePage and pendingError, so the
// runtime is reset before each example.
std::string Digits(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += static_cast<char>('0' + i % 10);
  return text;
}

// One Text_Print call. With lineEnd 1 a line end follows the text; with 0 the cursor stays behind
// it.
struct Print {
  std::string text;
  int lineEnd = 0;
  bool fit = false;  // run the fit-to-line step first, as a print item does
};

// Text expected from a 1-based position. Only as many cells as the text has are compared, so the
// space in "XY " also proves that nothing follows the Y.
struct Shown {
  int row;
  int column;
  std::string text;
};

// The cursor and hold values are those expected after the last print. An empty shown list means
// that only the cursor matters.
struct PrintCase {
  const char* name;
  int row, column;  // where the cursor is placed first
  std::vector<Print> prints;
  int cursorRow, cursorColumn;
  bool holding;
  std::vector<Shown> shown;
};

class TextPrint : public ::testing::Test {
 protected:
  void SetUp() override { TestRuntime_Reset(); }
  static void PlaceAt(int row, int column) { Screen_Locate(row, column, 0, 0, 0, kArgFirst | kArgSecond); }
  // Every row says its number at column 1, so moved rows can be told apart.
  static void LabelRows() {
    for (int row = 1; row <= 30; ++row) {
      PlaceAt(row, 1);
      // Without a line end, because one on row 29 or 30 would scroll the labels already written.
      Text_Print("R" + std::to_string(row), 0);
    }
  }
};

// Does not reset anything itself: the caller does, and may prepare the screen in between.
void RunPrintCase(const PrintCase& example) {
  SCOPED_TRACE(example.name);
  Screen_Locate(example.row, example.column, 0, 0, 0, kArgFirst | kArgSecond);
  for (const Print& print : example.prints) {
    // Fitting comes first because it may move the cursor to the next row. From column 72, 9 bytes
    // end at column 80 and stay; 10 would end at 81, so they start at column 1 below.
    if (print.fit) Text_FitToLine(print.text);
    Text_Print(print.text, print.lineEnd);
  }
  EXPECT_EQ(writePage->textRow, example.cursorRow);
  EXPECT_EQ(writePage->textColumn, example.cursorColumn);
  EXPECT_EQ(writePage->holdingCursor, example.holding ? 1 : 0);
  for (const Shown& shown : example.shown)
    EXPECT_EQ(RowText(*writePage, shown.row).substr(static_cast<size_t>(shown.column - 1), shown.text.size()),
              shown.text)
        << "row " << shown.row << " column " << shown.column;
  EXPECT_EQ(pendingError.load(), 0);
}

// Filling column 80 does not wrap at once: the cursor is held there until another character or a
// line end comes. So 80 characters and a line end use one row, while 81 put a "0" on row 2 and the
// line end leads to row 3. Fitting counts bytes, not glyphs: "\aABCD" at column 77 counts as 5,
// reaching 81, and moves although its four letters would fit.
TEST_F(TextPrint, WrapsHoldsAndFitsAtTheRowEnd) {
  const std::string blank(80, ' ');
  // clang-format off
  const PrintCase cases[] = {
      {"80 with line end: one new line", 1, 1, {{Digits(80), 1}}, 2, 1, false, {{1, 1, Digits(80)}, {2, 1, blank}}},
      {"80 without line end: held at 80", 1, 1, {{Digits(80), 0}}, 1, 80, true, {{1, 1, Digits(80)}, {2, 1, blank}}},
      {"held, then an empty line end", 1, 1, {{Digits(80), 0}, {"", 1}}, 2, 1, false, {{2, 1, blank}}},
      {"held, then an empty print", 1, 1, {{Digits(80), 0}, {"", 0}}, 1, 80, true, {}},
      {"held, then a text on the next row", 1, 1, {{Digits(80), 0}, {"XY", 0}}, 2, 3, false,
       {{1, 1, Digits(80)}, {2, 1, "XY "}}},
      {"held, then fitting keeps the hold", 1, 1, {{Digits(80), 0}, {"XY", 0, true}}, 2, 3, false, {{2, 1, "XY "}}},
      {"81 without line end: one on the next row", 1, 1, {{Digits(81), 0}}, 2, 2, false,
       {{1, 1, Digits(80)}, {2, 1, "0 "}}},
      {"81 with line end", 1, 1, {{Digits(81), 1}}, 3, 1, false, {{2, 1, "0 "}}},
      {"fit at 72: 9 bytes stay", 5, 72, {{"ABCDEFGHI", 0, true}}, 5, 80, true, {{5, 72, "ABCDEFGHI"}}},
      {"fit at 72: 9 bytes and a line end", 5, 72, {{"ABCDEFGHI", 1, true}}, 6, 1, false, {{6, 1, "  "}}},
      {"fit at 72: 10 bytes move", 5, 72, {{"ABCDEFGHIJ", 0, true}}, 6, 11, false,
       {{5, 72, "         "}, {6, 1, "ABCDEFGHIJ"}}},
      {"fit at 1: a long item stays", 1, 1, {{Digits(100), 0, true}}, 2, 21, false,
       {{1, 1, Digits(80)}, {2, 1, Digits(100).substr(80)}}},
      {"fit counts control bytes", 5, 77, {{"\aABCD", 0, true}}, 6, 5, false, {{6, 1, "ABCD"}}},
  };
  // clang-format on
  for (const PrintCase& example : cases) {
    TestRuntime_Reset();
    RunPrintCase(example);
  }
}

// Rows 1 to 29 scroll and row 30 stays. In the wrap case, columns 75 to 80 take ABCDEF; the G then
// scrolls the rows above and lands on row 29, leaving the cursor at column 2. The space in "R1 "
// tells row 1's label from R10 to R19.
TEST_F(TextPrint, LineEndsScrollRowsOneToTwentyNineOnly) {
  // clang-format off
  const PrintCase cases[] = {
      {"line end on row 28: no scroll", 28, 1, {{"abc", 1}}, 29, 1, false,
       {{1, 1, "R1 "}, {28, 1, "abc"}, {29, 1, "R29"}, {30, 1, "R30"}}},
      {"line end on row 29 scrolls", 29, 1, {{"abc", 1}}, 29, 1, false,
       {{1, 1, "R2 "}, {27, 1, "R28"}, {28, 1, "abc"}, {29, 1, std::string(80, ' ')}, {30, 1, "R30"}}},
      {"line end on row 30 scrolls above it", 30, 1, {{"xyz", 1}}, 29, 1, false,
       {{1, 1, "R2 "}, {28, 1, "R29"}, {29, 1, std::string(80, ' ')}, {30, 1, "xyz"}}},
      {"wrap on row 30", 30, 75, {{"ABCDEFG", 0}}, 29, 2, false, {{28, 1, "R29"}, {29, 1, "G "}, {30, 75, "ABCDEF"}}},
  };
  // clang-format on
  for (const PrintCase& example : cases) {
    TestRuntime_Reset();
    // After the reset, which would wipe the labels, and before the case places its own cursor.
    LabelRows();
    RunPrintCase(example);
  }
}

TEST_F(TextPrint, ScrollFillsTheFreedRowWithTheBackground) {
  Screen_SetColor(15, 1, 0, kArgFirst | kArgSecond);
  PlaceAt(29, 1);
  // An empty text draws no cell, so the new background on row 29 can only come from the scroll.
  Text_Print("", 1);
  EXPECT_EQ(CellAt(*writePage, 29, 40).backColor, 1u);
  EXPECT_TRUE(CellAt(*writePage, 29, 40).blank);
  EXPECT_EQ(CellAt(*writePage, 30, 40).backColor, 0u);  // row 30 is not touched
}

// Tab stops lie 8 columns apart: 1, 9, 17 and so on. From column 77 the next would be 81, so the
// tab fills the row and holds at 80. Cursor moves never scroll: they stop at row 1 and row 29, and
// on row 30 they stay within that row.
TEST_F(TextPrint, ControlCharactersMoveTheCursor) {
  // clang-format off
  const PrintCase cases[] = {
      {"tab from column 1", 1, 1, {{"\t", 0}}, 1, 9, false, {}},
      {"tab from column 8", 1, 8, {{"\tX", 0}}, 1, 10, false, {{1, 9, "X"}}},
      {"tab from column 9", 1, 9, {{"\t", 0}}, 1, 17, false, {}},
      {"tab from column 77 holds", 1, 77, {{"\t", 0}}, 1, 80, true, {}},
      {"tab from column 77 and a line end", 1, 77, {{"\t", 1}}, 2, 1, false, {}},
      {"tab from column 77 then a character", 1, 77, {{"\tX", 0}}, 2, 2, false, {{2, 1, "X"}}},
      {"tab paints spaces", 1, 1, {{"ABCDEFGH\v\t", 0}}, 1, 9, false, {{1, 1, "        "}}},
      {"bell does not move", 1, 1, {{"a\ab", 0}}, 1, 3, false, {{1, 1, "ab "}}},
      {"line feed then a line end: two rows", 1, 1, {{"a\n", 1}}, 3, 1, false, {{1, 1, "a "}}},
      {"carriage return is a new line", 4, 5, {{"a\rb", 0}}, 5, 2, false, {{4, 5, "a"}, {5, 1, "b"}}},
      {"home", 5, 5, {{"\v", 0}}, 1, 1, false, {}},
      {"right", 3, 4, {{"\x1c", 0}}, 3, 5, false, {}},
      {"right from column 80 goes down", 3, 80, {{"\x1c", 0}}, 4, 1, false, {}},
      {"right at the end of row 29 stays", 29, 80, {{"\x1c", 0}}, 29, 80, false, {}},
      {"right on row 30", 30, 79, {{"\x1c", 0}}, 30, 80, false, {}},
      {"left", 5, 10, {{"\x1d", 0}}, 5, 9, false, {}},
      {"left from column 1 goes up", 5, 1, {{"\x1d", 0}}, 4, 80, false, {}},
      {"left at the top stays", 1, 1, {{"\x1d", 0}}, 1, 1, false, {}},
      {"left at column 1 of row 30 stays", 30, 1, {{"\x1d", 0}}, 30, 1, false, {}},
      {"up", 5, 3, {{"\x1e", 0}}, 4, 3, false, {}},
      {"up at the top stays", 1, 3, {{"\x1e", 0}}, 1, 3, false, {}},
      {"up from row 30 stays", 30, 3, {{"\x1e", 0}}, 30, 3, false, {}},
      {"down", 5, 3, {{"\x1f", 0}}, 6, 3, false, {}},
      {"down at row 29 stays", 29, 3, {{"\x1f", 0}}, 29, 3, false, {}},
      {"down from row 30 stays", 30, 3, {{"\x1f", 0}}, 30, 3, false, {}},
  };
  // clang-format on
  for (const PrintCase& example : cases) {
    TestRuntime_Reset();
    RunPrintCase(example);
  }
}

TEST_F(TextPrint, FormFeedClearsTheScreen) {
  Screen_SetColor(15, 4, 0, kArgFirst | kArgSecond);
  LabelRows();
  PlaceAt(10, 10);
  Text_Print("\f", 0);
  EXPECT_EQ(writePage->textRow, 1);
  EXPECT_EQ(writePage->textColumn, 1);
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(RowText(*writePage, row), std::string(80, ' '));
  // Clearing reaches row 30 too, unlike scrolling.
  EXPECT_EQ(CellAt(*writePage, 30, 80).backColor, 4u);
}

TEST_F(TextPrint, OtherCodesAreDrawnAsGlyphs) {
  const std::string codes = {'\x01', '\x06', '\x02', '\x0e', '\x1b', '\x7f', '\x80', '\xdb'};
  Text_Print(codes, 0);
  for (size_t i = 0; i + 1 < codes.size(); ++i)
    EXPECT_EQ(CellAt(*writePage, 1, static_cast<int>(i) + 1).character, static_cast<uint8_t>(codes[i]));
  // The full block has no paper pixels, so reading the cell back gives a blank whose background is
  // the ink colour. That is why the loop above leaves out the last code.
  const Cell fullBlock = CellAt(*writePage, 1, static_cast<int>(codes.size()));
  EXPECT_TRUE(fullBlock.blank);
  EXPECT_EQ(fullBlock.backColor, 15u);  // a cell of ink only
}

TEST_F(TextPrint, GlyphCellIsInkInForeColorOnBackColor) {
  Screen_SetColor(14, 1, 0, kArgFirst | kArgSecond);
  PlaceAt(3, 5);
  Text_DrawGlyph('A' + 256);  // codes are taken modulo 256
  // Drawing a glyph alone leaves the cursor where it was.
  EXPECT_EQ(writePage->textColumn, 5);
  const PixelMemory& pixels = *writePage->pixels;
  // Cells are 8 by 16 pixels: column 5 starts at x = 4 * 8 = 32 and row 3 at y = 2 * 16 = 32. The
  // font holds 128 bytes for each glyph, one for each pixel.
  for (int y = 32; y < 48; ++y) {
    for (int x = 32; x < 40; ++x) {
      const bool ink = font8x16['A' * 128 + (y - 32) * 8 + (x - 32)] != 0;
      ASSERT_EQ(pixels.byte(static_cast<size_t>(y) * 640 + x), ink ? 14 : 1) << x << "," << y;
    }
  }
  // One pixel beyond each side of the cell: left, right, above and below.
  for (const auto& [x, y] : {std::pair{31, 40}, {40, 40}, {35, 31}, {35, 48}})
    EXPECT_EQ(pixels.byte(static_cast<size_t>(y) * 640 + x), 0) << "outside the cell " << x << "," << y;
}

// Mode 1 draws only the ink, so the A is red (4) on the old green (2). Mode 2 draws only the
// paper, so the A stays green on blue (1).
TEST_F(TextPrint, PrintModesKeepInkOrPaper) {
  Screen_SetColor(2, 1, 0, kArgFirst | kArgSecond);
  Text_Print("\xdb", 0);  // a green cell
  const struct {
    uint8_t printMode;
    uint32_t ink, paper;
  } cases[] = {{1, 4, 2}, {2, 2, 1}};
  for (const auto& mode : cases) {
    PlaceAt(1, 1);
    // Covers what the previous mode left in the cell, so each mode starts from solid green.
    Text_Print("\xdb", 0);
    writePage->printMode = mode.printMode;
    Screen_SetColor(4, 1, 0, kArgFirst | kArgSecond);
    PlaceAt(1, 1);
    Text_Print("A", 0);
    // Mode 3 draws ink and paper. In mode 2 the next round's full block would leave the cell
    // unchanged.
    writePage->printMode = 3;
    Screen_SetColor(2, 1, 0, kArgFirst | kArgSecond);
    const Cell cell = CellAt(*writePage, 1, 1);
    EXPECT_EQ(cell.character, 'A') << "print mode " << int{mode.printMode};
    EXPECT_EQ(cell.foreColor, mode.ink);
    EXPECT_EQ(cell.backColor, mode.paper);
  }
}

TEST_F(TextPrint, NumberItemsPrintWithTheirTrailingSpace) {
  Text_FitToLine(Text_FromSingle(12.0f) + " ");
  Text_Print(Text_FromSingle(12.0f) + " ", 0);
  Text_Print(":", 1);
  // The number's text is " 12" with a leading space; the added space fills column 4 and the colon
  // lands in column 5.
  EXPECT_EQ(RowText(*writePage, 1).substr(0, 6), " 12 : ");
  EXPECT_EQ(writePage->textRow, 2);
}

// Neither the text nor its line end takes effect.
TEST_F(TextPrint, NothingHappensWhileAnErrorIsPending) {
  pendingError.store(5);
  Text_Print("abc", 1);
  EXPECT_EQ(writePage->textRow, 1);
  EXPECT_EQ(writePage->textColumn, 1);
  EXPECT_EQ(RowText(*writePage, 1), std::string(80, ' '));
  pendingError.store(0);
}

TEST(TextPrintOnTextPage, WritesCharacterAndAttributeCells) {
  TestRuntime_Reset();
  Screen_SetMode(0, 0, 0, 0, 0, kArgFirst);
  Screen_SetColor(14, 1, 0, kArgFirst | kArgSecond);
  Text_Print("Hi", 1);
  const Cell cell = CellAt(*writePage, 1, 2);
  EXPECT_EQ(cell.character, 'i');
  EXPECT_EQ(cell.foreColor, 14u);
  EXPECT_EQ(cell.backColor, 1u);
  EXPECT_EQ(writePage->textRow, 2);
  EXPECT_EQ(CellAt(*writePage, 1, 3).foreColor, 7u);  // untouched cells keep light grey on black
  // Back to the graphics mode whose pixels the other tests read.
  Screen_SetMode(12, 0, 0, 0, 0, kArgFirst);
}

}  // namespace
