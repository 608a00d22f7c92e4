// Text prompts: quotes and commas, Tab, control and extended keys, the 255-byte limit, the redraw.
#include <string>

#include "input/line_input_fixture.h"

namespace {

struct TextLineCase {
  std::string name;
  std::vector<Key> keys;  // before Enter
  std::string stored;
  std::string echo;  // what the screen shows after the prompt
};

class TextPrompt : public LineInputTest, public ::testing::WithParamInterface<TextLineCase> {};

TEST_P(TextPrompt, StoresTheFieldAndShowsTheAcceptedLine) {
  const TextLineCase& c = GetParam();
  UseTextVariable();
  TypeLine(c.keys);
  EXPECT_EQ(text, c.stored);
  ExpectScreenShowsEcho(c.echo);
}

const std::string kEightSpaces(8, ' ');

std::vector<Key> Backspaces(int count) { return std::vector<Key>(static_cast<size_t>(count), kBackspaceKey); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Typed, TextPrompt,
    ::testing::Values(
        TextLineCase{"Empty", {}, "", ""},
        TextLineCase{"SpacesKept", Typed("  a b  "), "  a b  ", "  a b  "},
        TextLineCase{"CommaRefused", Typed("a,b"), "ab", "ab"},
        TextLineCase{"CommaKeptInQuotes", Typed("\"a,b\""), "a,b", "\"a,b\""},
        TextLineCase{"NothingAfterClosingQuote", Typed("\"ab\"c,\""), "ab", "\"ab\""},
        TextLineCase{"UnclosedQuoteDropped", Typed("\"ab"), "ab", "\"ab"},
        TextLineCase{"QuoteInsideKept", Typed("a\"b"), "a\"b", "a\"b"},
        TextLineCase{"TabOnEmptyLine", {kTabKey}, kEightSpaces, kEightSpaces},
        TextLineCase{"TabAfterThreeBytes", Typed("abc") + kTabKey, "abc     ", "abc     "},
        TextLineCase{"TabsToTheNextStops", Typed("ab") + kTabKey + kTabKey, "ab" + std::string(14, ' '),
                     "ab" + std::string(14, ' ')},
        TextLineCase{"EscapeStored", Typed("a") + kEscapeKey + Typed("b"), "a\x1b" "b", "a\x1b" "b"},
        TextLineCase{"ZeroByteStored", Typed(std::string("\0x", 2)), std::string("\0x", 2),
                     std::string("\0x", 2)},
        TextLineCase{"ExtendedKeysIgnored",
                     Typed("a") + kUpKey + kHomeKey + kEndKey + kLeftKey + kDeleteKey + kF1Key + Typed("b"),
                     "ab", "ab"},
        TextLineCase{"ControlKeysIgnored", Typed("a\n\x0b\x0c\x1c\x1d\x1e\x1f" "b"), "ab", "ab"},
        TextLineCase{"BellNotStored", Typed("a\ab"), "ab", "ab"},
        TextLineCase{"BackspaceOnEmptyLine", std::vector<Key>{kBackspaceKey} + Typed("a"), "a", "a"},
        TextLineCase{"BackspacePastTheStart", Typed("ab") + Backspaces(3) + Typed("c"), "c", "c"},
        TextLineCase{"BackspaceOverAQuote", Typed("\"a,") + Backspaces(3) + Typed("b,c"), "bc", "bc"}),
    // clang-format on
    [](const ::testing::TestParamInfo<TextLineCase>& testCase) { return testCase.param.name; });

TEST_F(LineInputTest, The256thByteIsIgnored) {
  UseTextVariable();
  TypeLine(Typed(std::string(254, 'a') + "bcd"));
  const std::string expected = std::string(254, 'a') + "b";
  EXPECT_EQ(text, expected);
  ExpectScreenShowsEcho(expected);
}

TEST_F(LineInputTest, TextLineTakesEveryByte) {
  UseTextVariable();
  std::vector<Key> keys;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != 13) keys.push_back({static_cast<uint8_t>(byte), 0});
  }
  TypeLine(keys);
  // 0 to 6; 8 takes back the 6 and 9 fills to the tab stop; 10 to 12 and 28 to 31 are dropped;
  // the comma would open a second field.
  std::string expected;
  for (int byte = 0; byte <= 5; ++byte) expected.push_back(static_cast<char>(byte));
  expected += "  ";
  for (int byte = 14; byte <= 27; ++byte) expected.push_back(static_cast<char>(byte));
  for (int byte = 32; byte <= 255; ++byte) {
    if (byte != ',') expected.push_back(static_cast<char>(byte));
  }
  EXPECT_EQ(text, expected);
  ExpectScreenShowsEcho(expected);
}

// A refused comma after the echo has filled column 80: the next byte must still start the next row.
TEST_F(LineInputTest, RefusalAtColumn80KeepsTheHeldCursor) {
  UseTextVariable();
  const std::string fill(78, 'x');
  TypeLine(Typed(fill + ",y"));
  EXPECT_EQ(text, fill + "y");
  ExpectScreenShowsEcho(fill + "y");
}

// On the last row of the scrolling region the echo wraps and scrolls the screen; a Backspace back
// across the wrap reprints the line on the screen as it was at entry, so the scroll is undone.
TEST_F(LineInputTest, BackspaceAcrossAScrolledWrapRedrawsOnTheEntryScreen) {
  ResetScreen(29, [] { Text_Print("TOP ROW", 0); });
  UseTextVariable();
  TypeLine(Typed(std::string(85, 'w')) + Backspaces(8));
  const std::string expected(77, 'w');
  EXPECT_EQ(text, expected);
  ExpectScreenShowsEcho(expected);
}

}  // namespace
