// Number prompts typed key by key: which characters are refused, what is stored, what the screen shows.
#include <bit>
#include <cfloat>
#include <string>

#include "input/line_input_fixture.h"

namespace {

// typed: the keys before Enter. refused: an 'x' under every key that the line refuses.
struct NumberLineCase {
  std::string typed;
  std::string refused;
  float stored;
};

std::string EchoOf(const NumberLineCase& c) {
  std::string echo;
  for (size_t i = 0; i < c.typed.size(); ++i) {
    if (i >= c.refused.size() || c.refused[i] != 'x') echo.push_back(c.typed[i]);
  }
  return echo;
}

std::string RefusedAt(size_t index) { return std::string(index, ' ') + "x"; }

class NumberPrompt : public LineInputTest, public ::testing::WithParamInterface<NumberLineCase> {};

// The refused keys are seen in the echo: the screen must show the typed keys less those refused.
TEST_P(NumberPrompt, RefusesAtTheMarkedKeysAndStoresTheValue) {
  const NumberLineCase& c = GetParam();
  UseNumberVariable();
  TypeLine(Typed(c.typed));
  EXPECT_EQ(std::bit_cast<uint32_t>(number), std::bit_cast<uint32_t>(c.stored))
      << "stored " << number << ", expected " << c.stored;
  ExpectScreenShowsEcho(EchoOf(c));
}

const std::string k39Digits = "340282350000000000000000000000000000000";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Typed, NumberPrompt,
    ::testing::Values(
        NumberLineCase{"", "", 0.0f},
        NumberLineCase{"2", "", 2.0f},
        NumberLineCase{"-", "", 0.0f},
        NumberLineCase{"-0.5", "", -0.5f},
        NumberLineCase{"1.5E3", "", 1500.0f},
        NumberLineCase{"&H1F", "", 31.0f},
        NumberLineCase{"12345678.05", RefusedAt(10), 12345678.0f},
        NumberLineCase{"1234567.89", RefusedAt(9), 1234567.8f},
        NumberLineCase{" 2", "x", 2.0f},
        NumberLineCase{"2,", " x", 2.0f},
        NumberLineCase{"A+,.", "xxx", 0.0f},
        NumberLineCase{"1.2.3", "   x", 1.23f},
        NumberLineCase{"\x1b" "5", "x", 5.0f},
        NumberLineCase{"1 ", " x", 1.0f},
        NumberLineCase{"00", " x", 0.0f},
        NumberLineCase{"1D3", " x", 13.0f},
        NumberLineCase{"\"12\"3", "    x", 12.0f},
        // Decimal forms and exponents.
        NumberLineCase{".5", "", 0.5f},
        NumberLineCase{"5.", "", 5.0f},
        NumberLineCase{".", "", 0.0f},
        NumberLineCase{"-.", "", 0.0f},
        NumberLineCase{"1E", "", 1.0f},
        NumberLineCase{"1E-", "", 1.0f},
        NumberLineCase{"1E+5", "", 100000.0f},
        NumberLineCase{"2e-3", "", 0.002f},
        NumberLineCase{"1E05", "   x", 1.0f},
        NumberLineCase{"E5", "x", 5.0f},
        NumberLineCase{"-E5", " x", -5.0f},
        NumberLineCase{"1.E5", "  x", 1.5f},
        NumberLineCase{"0.0E1", "   x", 0.01f},
        NumberLineCase{"0.123456789", RefusedAt(10), 0.12345678f},
        NumberLineCase{".000123456789", RefusedAt(12), 0.00012345678f},
        NumberLineCase{"16777217000000001E-9", "", 16777218.0f},
        // Prefixed forms.
        NumberLineCase{"&", "", 0.0f},
        NumberLineCase{"&h", "", 0.0f},
        NumberLineCase{"&O", "", 0.0f},
        NumberLineCase{"&o17", "", 15.0f},
        NumberLineCase{"&X1", " xx", 0.0f},
        NumberLineCase{"&H1G", "   x", 1.0f},
        NumberLineCase{"&H1FFFFFFFFFFFFFFFF", RefusedAt(18), 2305843009213693952.0f},
        NumberLineCase{"&O1777777777777777777777", "", 18446744073709551616.0f},
        NumberLineCase{"&O2000000000000000000000", RefusedAt(23), 2305843009213693952.0f},
        // The largest numbers.
        NumberLineCase{"3.4E38", "", 3.4e38f},
        NumberLineCase{"-3.4E38", "", -3.4e38f},
        NumberLineCase{"3.5E38", RefusedAt(5), 3500.0f},
        NumberLineCase{k39Digits, "", FLT_MAX},
        NumberLineCase{k39Digits + "0", RefusedAt(39), FLT_MAX},
        NumberLineCase{"340282400000000000000000000000000000000", RefusedAt(38), 3.402824e37f},
        NumberLineCase{"3.4028235E38", "", FLT_MAX},
        NumberLineCase{"3.4028236E38", RefusedAt(11), 3402.8236f},
        // The smallest numbers.
        NumberLineCase{"1.401298E-45", "", std::bit_cast<float>(1u)},
        NumberLineCase{"1.401297E-45", RefusedAt(11), 1.401297e-4f},
        NumberLineCase{"1E-45", "", std::bit_cast<float>(1u)},
        NumberLineCase{"1E-46", RefusedAt(4), 1e-4f},
        NumberLineCase{"0." + std::string(44, '0') + "1", RefusedAt(45), 1e-44f}));
// clang-format on

TEST_F(LineInputTest, BackspaceRemovesTheLastDigit) {
  UseNumberVariable();
  TypeLine(Typed("12") + kBackspaceKey + Typed("3"));
  EXPECT_EQ(number, 13.0f);
  ExpectScreenShowsEcho("13");
}

TEST_F(LineInputTest, NumberLineTakesEveryByteAndKeepsOnlyANumber) {
  UseNumberVariable();
  std::vector<Key> keys;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != 13 && byte != 7) keys.push_back({static_cast<uint8_t>(byte), 0});
  }
  TypeLine(keys);
  // In ascending order the double quote opens a quoted field, "&" is the first byte a number may
  // start with, "H" the only one that may follow it, and then come the hexadecimal letters.
  EXPECT_EQ(number, 11259375.0f);
  ExpectScreenShowsEcho("\"&Habcdef");
}

}  // namespace
