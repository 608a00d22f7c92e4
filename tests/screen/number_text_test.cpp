// The text form of single-precision numbers: the table of examples and a property over many values.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "screen/text_output.h"

namespace {

// Checks the text form of floats in two ways: listed examples compared letter by letter, and rules
// tested over edge values, powers of ten and random numbers. For the rules, the C library's own
// formatting supplies the expected rounding, exponent and digit count, so the expectation does not
// come from the code under test. The text is then checked for sign, value, needless zeros and the
// choice between fixed and exponent form. Infinities and NaN have a test of their own, and the
// random values leave them out.
TEST(NumberText, ExamplesReadAsListed) {
  // clang-format off
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, " 0"},           {1.0f, " 1"},
      {12.0f, " 12"},         {-3.0f, "-3"},
      {0.5f, " .5"},          {-0.5f, "-.5"},
      {12.5f, " 12.5"},       {0.1f, " .1"},
      {0.0001f, " .0001"},    {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"}, {1234567.0f, " 1234567"},
      {1234567.8f, " 1234568"}, {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"}, {3.4E+38f, " 3.4E+38"},
      {1.0f / 3.0f, " .3333333"}, {-12345.678f, "-12345.68"},
      {0.000123456789f, " 1.234568E-04"}, {-0.0f, " 0"},
      {1.401298E-45f, " 1.401298E-45"},
  };
  // clang-format on
  for (const auto& example : cases) EXPECT_EQ(Text_FromSingle(example.value), example.text) << example.value;
}

TEST(NumberText, NotNumbersShowTheirSignAndName) {
  EXPECT_EQ(Text_FromSingle(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(Text_FromSingle(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(Text_FromSingle(std::numeric_limits<float>::quiet_NaN()), " NAN");
}

// The value rounded to seven significant digits, and that rounding's exponent and digit count.
struct Rounded {
  double value;
  // Taken after the rounding, so a value that rounds up to the next power of ten carries the
  // higher exponent.
  int exponent;
  int digits;
};

Rounded RoundToSevenDigits(float value) {
  char text[32];
  // One digit before the point and six after make seven significant digits. 12.5 becomes
  // "1.250000e+01".
  std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
  const std::string scientific = text;
  const size_t e = scientific.find('e');
  std::string mantissa = scientific.substr(0, e);
  int digits = 0;
  for (const char c : mantissa) digits += (c >= '0' && c <= '9');
  // Walks back over closing zeros, stepping past the point without counting it. "1.250000" drops
  // from 7 digits to 3 and "1.000000" to 1. Testing i before lowering it keeps the unsigned index
  // from wrapping when every digit is zero.
  for (size_t i = mantissa.size(); i-- > 0 && (mantissa[i] == '0' || mantissa[i] == '.');)
    if (mantissa[i] == '0') --digits;
  return {std::strtod(text, nullptr), std::atoi(scientific.c_str() + e + 1), digits};
}

void CheckShape(float value) {
  const std::string text = Text_FromSingle(value);
  const Rounded rounded = RoundToSevenDigits(value);
  SCOPED_TRACE("value " + std::to_string(value) + " text \"" + text + "\"");
  ASSERT_GE(text.size(), 2u);
  // strtod skips the leading space and accepts a bare ".5". Both sides are parsed from decimal
  // text of the same rounded number, so exact equality is a fair demand.
  EXPECT_EQ(std::strtod(text.c_str(), nullptr), rounded.value);
  if (rounded.value == 0) {
    // Covers negative zero too, which shows no minus sign.
    EXPECT_EQ(text, " 0");
    return;
  }
  EXPECT_EQ(text[0], value < 0 ? '-' : ' ');

  const size_t e = text.find('E');
  // Starts after the sign place, hence the length e - 1: in " 1.234568E+07" the E is at 9 and the
  // mantissa has 8 characters.
  const std::string mantissa = text.substr(1, e == std::string::npos ? std::string::npos : e - 1);
  // Without a point a closing zero is a real digit, as in 10, and must stay.
  if (mantissa.find('.') != std::string::npos) {
    EXPECT_NE(mantissa.back(), '0') << "a trailing fraction zero";
    EXPECT_NE(mantissa.back(), '.');
  }
  EXPECT_NE(mantissa.front(), '0') << "a leading zero";

  // Fixed form needs at most seven digits before the point and seven after it. 0.0000001 gives -7
  // - 1 = -8 and stays fixed; 0.00000001 gives -9 and takes an exponent.
  const bool fixedForm = rounded.exponent <= 6 && rounded.exponent - rounded.digits >= -8;
  EXPECT_EQ(e == std::string::npos, fixedForm);
  if (e != std::string::npos) {
    ASSERT_LT(e + 1, text.size());
    EXPECT_TRUE(text[e + 1] == '+' || text[e + 1] == '-');
    const std::string exponentDigits = text.substr(e + 2);
    EXPECT_EQ(exponentDigits.size(), std::abs(rounded.exponent) >= 100 ? 3u : 2u);
    // A lone digit has no point; otherwise the point adds one character, so seven digits take
    // eight.
    EXPECT_EQ(mantissa.size(), rounded.digits == 1 ? 1u : size_t(rounded.digits) + 1);
  }
}

TEST(NumberText, ReadsBackAsTheValueRoundedToSevenDigits) {
  std::vector<float> values = {0.0f,         -0.0f,       FLT_MIN,    -FLT_MIN,     FLT_MAX,    -FLT_MAX,
                               FLT_TRUE_MIN, FLT_EPSILON, 9999999.0f, 9999999.5f,   999999.94f, 0.99999994f,
                               1.0000001f,   5e-9f,       1e-8f,      9.999999e-9f, 1.0e-7f,    1.2e-7f,
                               123456.7f,    1e6f,        1e7f,       16777216.0f};
  for (int power = -45; power <= 38; ++power) {
    const float tenth = std::pow(10.0f, static_cast<float>(power));
    // Both neighbours of each power are tried, because rounding and the change of form are most
    // delicate there.
    values.insert(values.end(), {tenth, std::nextafter(tenth, 0.0f), std::nextafter(tenth, FLT_MAX), -tenth});
  }
  std::mt19937 random(20240601);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns spread the values over all exponents and both signs, subnormals
    // included.
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(value)) values.push_back(value);
  }
  // Adds everyday values from -10000 to 10000 in steps of about a thousandth.
  for (int i = 0; i < 5000; ++i) values.push_back(static_cast<float>(random() % 20000001) / 1000.0f - 10000.0f);
  for (const float value : values) CheckShape(value);
}

}  // namespace
