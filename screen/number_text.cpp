// The text form of single-precision numbers: seven significant digits, fixed-point where it reads well.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "screen/text_output.h"

namespace {

constexpr int kSignificantDigits = 7;

// The value rounded to seven digits in scientific notation: " d.dddddd" or "-d.dddddd", and the exponent.
struct Scientific {
  std::string mantissa;
  int exponent;
};

Scientific ScientificForm(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "% .6E", value);
  const std::string scientific = text;
  const size_t e = scientific.find('E');
  return {scientific.substr(0, e), std::atoi(scientific.c_str() + e + 1)};
}

// Seven less one for each trailing zero of the mantissa; 0 when it is all zeros.
int SignificantDigits(const std::string& mantissa) {
  int digits = kSignificantDigits;
  for (size_t i = mantissa.size(); i-- > 1;) {
    if (mantissa[i] == '.') continue;
    if (mantissa[i] != '0') break;
    --digits;
  }
  return digits;
}

}  // namespace

std::string Text_FromSingle(float value) {
  // Not numbers: the sign character, then INF or NAN.
  if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
  if (std::isnan(value)) return std::signbit(value) ? "-NAN" : " NAN";

  // Whole numbers of up to seven digits, such as the clock's, read as their digits after the sign
  // character; the general form below gives the same text at the cost of two conversions.
  if (std::fabs(value) < 1e7f && value == std::trunc(value)) {
    if (value == 0) return " 0";
    char text[16];
    text[0] = value < 0 ? '-' : ' ';
    const auto converted = std::to_chars(text + 1, text + sizeof text, static_cast<int32_t>(std::fabs(value)));
    return std::string(text, converted.ptr);
  }

  const double widened = value;
  const Scientific scientific = ScientificForm(widened);
  const int digits = SignificantDigits(scientific.mantissa);
  if (digits == 0) return " 0";
  const int exponent = scientific.exponent;

  if (exponent <= 6 && exponent - digits >= -8) {
    const int decimals = std::max(0, digits - exponent - 1);
    char text[48];
    std::snprintf(text, sizeof text, "% .*f", decimals, widened);
    std::string fixed = text;
    if (fixed[1] == '0') fixed.erase(1, 1);  // " .5", not " 0.5"
    return fixed;
  }

  std::string result = scientific.mantissa.substr(0, 2);
  if (digits > 1) result += scientific.mantissa.substr(2, static_cast<size_t>(digits));  // "." and the other digits
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return result + exponentText;
}
