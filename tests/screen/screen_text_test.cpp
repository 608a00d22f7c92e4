// The screen's text for a screen reader: the characters printed follow the pixels through printing,
// scrolling, clearing and the line input's copies; what changed is told in phrases, and each row is
// shown as it read most often.
#include "screen/private/screen_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/image_copy.h"
#include "screen/screen_mode.h"
#include "screen/text_output.h"
#include "support/runtime_reset.h"
#include "support/screen_text_taken.h"

namespace {

// Leaves the cursor just after the text: the scrolling case makes its new line with a separate
// call to Text_NewLine.
void PrintAt(int row, int column, const std::string& text) {
  Screen_Locate(row, column, 0, 0, 0, kArgFirst | kArgSecond);
  Text_Print(text, 0);
}

struct RowsCase {
  // Becomes the last part of the gtest name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  // Runs once BEFORE stands on row 5, so a case can print over it, clear it or restore it.
  std::function<void()> act;
  // Counted from 1, as Screen_Locate counts rows.
  int row;
  std::string text;  // row's text from column 1, the rest blank
};

class ScreenTextRows : public ::testing::TestWithParam<RowsCase> {
 protected:
  // The screen as the page has it, keeping the characters printed.
  void SetUp() override {
    // Set ahead of the reset, so that the page is set up with the flag already on.
    screenTextTaken = true;
    TestRuntime_Reset();
  }
  // The flag is global and would otherwise stay on for the tests that run after this one in the
  // same process.
  void TearDown() override { screenTextTaken = false; }
};

// Each case starts from BEFORE on row 5, does its one action, then has the whole page read back
// and one row compared over its full width, so stray characters to the right of the expected text
// fail too.
TEST_P(ScreenTextRows, FollowThePixels) {
  PrintAt(5, 1, "BEFORE");
  GetParam().act();
  // Starts with one row of the wrong length, so the checks below pass only if ScreenText_Read
  // replaces what the vector held, in both row count and row width.
  std::vector<std::string> rows = {"a reading of another shape"};
  ScreenText_Read(*writePage, rows);
  // An assertion that ends the test, since the row is used as an index further down.
  ASSERT_EQ(rows.size(), 30u);
  for (const std::string& row : rows) ASSERT_EQ(row.size(), 80u);
  // Screen rows count from 1 and the vector from 0, so row 5 is rows[4].
  EXPECT_EQ(rows[static_cast<size_t>(GetParam().row - 1)],
            GetParam().text + std::string(80 - GetParam().text.size(), ' '));
}

// Expected texts follow from the columns. XY at column 3 replaces the F and O of BEFORE, giving
// BEXYRE. ABCD at column 79 puts AB in the last two cells of row 7 and CD at the start of row 8.
INSTANTIATE_TEST_SUITE_P(, ScreenTextRows,
                         ::testing::Values(RowsCase{"Printed", [] { PrintAt(3, 5, "HELLO"); }, 3, "    HELLO"},
                                           RowsCase{"PrintedOver", [] { PrintAt(5, 3, "XY"); }, 5, "BEXYRE"},
                                           RowsCase{"WrappedOntoTheNextRow", [] { PrintAt(7, 79, "ABCD"); }, 8, "CD"},
                                           RowsCase{"ScrolledUp",
                                                    [] {
                                                      // A new line from row 29 is expected to scroll the
                                                      // page already, which moves LAST up to row 28.
                                                      PrintAt(29, 1, "LAST");
                                                      Text_NewLine();
                                                    },
                                                    28, "LAST"},
                                           RowsCase{"Cleared", [] { Screen_Clear(0, 0, 0); }, 5, ""},
                                           RowsCase{"RestoredFromACopy",
                                                    [] {
                                                      // Taken while row 5 still reads BEFORE. Copying the
                                                      // pixels back must bring the characters back with
                                                      // them, or the row would still read as the prompt.
                                                      const int copy = Image_Copy();
                                                      PrintAt(5, 1, "PROMPT? ");
                                                      Image_CopyPixels(*Image_Get(copy), *writePage);
                                                      // Released only after the copy back, which looks the
                                                      // image up by this handle.
                                                      Image_Release(copy);
                                                    },
                                                    5, "BEFORE"}),
                         [](const auto& run) { return std::string(run.param.name); });

// Two readings of a screen of three rows, row 1 first.
struct ChangesCase {
  const char* name;
  std::vector<std::string> before;
  std::vector<std::string> after;
  // Expected phrases, from left to right within a row; empty when the change is not worth telling.
  std::vector<std::string> told;
};

// Needs no runtime reset: the readings are plain strings and no screen is involved.
class ScreenTextChanges : public ::testing::TestWithParam<ChangesCase> {};

TEST_P(ScreenTextChanges, TellPhrasesWorthTelling) {
  EXPECT_EQ(ScreenText_Changes(GetParam().before, GetParam().after), GetParam().told);
}

// One blank joins a phrase and two or more split it: the unchanged |_| is told along with CALL
// 1,2,3?, while PLACE-AB and UNITS-2 are told apart. A single typed letter tells its whole phrase.
// A digit that fills a blank after UNITS- is told, but clock digits replacing digits are not.
// Nothing is told when two of three rows change or when the row counts differ. Of five new phrases
// the fifth, IJ, is dropped.
INSTANTIATE_TEST_SUITE_P(, ScreenTextChanges,
                         ::testing::Values(ChangesCase{"APrompt",
                                                       {"CLOCK - 1 : 2  3 ", "222 HERE    |_|  ", "                 "},
                                                       {"CLOCK - 1 : 2  3 ", "CALL 1,2,3? |_|  ", "                 "},
                                                       {"CALL 1,2,3? |_|"}},
                                           ChangesCase{"WhatIsTypedWithItsPrompt",
                                                       {"PLACE-? FIR      ", "                 ", "                 "},
                                                       {"PLACE-? FIRE     ", "                 ", "                 "},
                                                       {"PLACE-? FIRE"}},
                                           ChangesCase{"TwoPhrasesOfARow",
                                                       {"PLACE-     UNITS- ", "                 ", "                 "},
                                                       {"PLACE-AB   UNITS-2", "                 ", "                 "},
                                                       {"PLACE-AB", "UNITS-2"}},
                                           ChangesCase{"ClockDigitsAlone",
                                                       {"CLOCK - 1 : 2  3 ", "                 ", "                 "},
                                                       {"CLOCK - 2 : 0  0 ", "                 ", "                 "},
                                                       {}},
                                           ChangesCase{"AMarkMovingOverBlanks",
                                                       {"   O             ", "                 ", "                 "},
                                                       {"    O            ", "                 ", "                 "},
                                                       {}},
                                           ChangesCase{"EverythingErased",
                                                       {"101 HERE         ", "                 ", "                 "},
                                                       {"                 ", "                 ", "                 "},
                                                       {}},
                                           ChangesCase{"ANewScreen",
                                                       {"AAAA             ", "BBBB             ", "CCCC             "},
                                                       {"DDDD             ", "EEEE             ", "CCCC             "},
                                                       {}},
                                           ChangesCase{"AnotherShape", {"AAAA"}, {"BBBB", "CCCC"}, {}},
                                           ChangesCase{"AtMostFour",
                                                       {"                                   ", "", ""},
                                                       {"AB  CD  EF  GH  IJ                 ", "", ""},
                                                       {"AB", "CD", "EF", "GH"}}),
                         [](const auto& run) { return std::string(run.param.name); });

// The second argument is the index of the latest reading, which settles ties and sets the shape
// that the other readings must have.
TEST(ScreenTextSteady, EachRowAsItReadMostOftenTheLatestOfEqualsAndTheClockAsItReadLast) {
  // A notice that a pass draws after the map over it, caught half drawn in one reading of three; the
  // clock, moved on at every reading; a row read once each way, which shows its latest.
  const std::vector<std::vector<std::string>> readings = {{"CLOCK - 1", "222 HERE ", "A        "},
                                                          {"CLOCK - 2", "|_|      ", "B        "},
                                                          {"CLOCK - 3", "222 HERE ", "B        "},
                                                          {"CLOCK - 4", "222 HERE ", "A        "}};
  // Row 2 reads 222 HERE three times against one. Row 3 reads A twice and B twice, and the latest
  // reading, index 3, has A.
  EXPECT_EQ(ScreenText_Steady(readings, 3), (std::vector<std::string>{"CLOCK - 4", "222 HERE ", "A        "}));
  // A ring: the latest reading may lie anywhere in it.
  const std::vector<std::vector<std::string>> ring = {readings[2], readings[3], readings[0], readings[1]};
  // The same four readings in the order 3, 4, 1, 2, with the latest at index 1. Taking the last
  // element as the latest would give CLOCK - 2 and B instead.
  EXPECT_EQ(ScreenText_Steady(ring, 1), (std::vector<std::string>{"CLOCK - 4", "222 HERE ", "A        "}));
  // Readings of another screen mode's shape are left out.
  const std::vector<std::vector<std::string>> newMode = {{"AAAA", "BBBB"}, {"CC", "DD", "EE"}};
  // The latest reading has three rows and the older one two, so only the latest counts.
  EXPECT_EQ(ScreenText_Steady(newMode, 1), (std::vector<std::string>{"CC", "DD", "EE"}));
  // With no readings the index points at nothing, and the result must be empty rather than an
  // access out of range.
  EXPECT_TRUE(ScreenText_Steady({}, 0).empty());
}

TEST(ScreenTextUtf8, CodePage437InUnicodeWithoutTrailingBlanks) {
  // Byte 0x01 has to come out as its code page 437 picture, the smiling face, and not as a control
  // character.
  EXPECT_EQ(ScreenText_Utf8("A\xB3\x01  "), "A\u2502\u263A");
  // The length is given because a plain C string would end at the zero byte. Code 0 reads as a
  // blank, and being a leading one it is kept.
  EXPECT_EQ(ScreenText_Utf8(std::string("\0B", 2)), " B");
  EXPECT_EQ(ScreenText_Utf8("    "), "");
}

}  // namespace
