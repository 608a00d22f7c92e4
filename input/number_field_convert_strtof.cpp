// The value of a number field through the C library's strtof, where the C++ library has no
// floating-point from_chars: the same leading number is read, and the same values come out.
#include <cmath>
#include <cstdlib>
#include <string>

#include "input/private/number_field.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest leading "-digits.digitsE-digits" of text, as from_chars takes it; empty without a digit
// before the exponent. Neither a "+" sign nor spaces lead a number.
std::string_view LeadingNumber(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  size_t digits = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  }
  if (digits == 0) return {};
  size_t end = at;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
      end = exponent;
    }
  }
  return text.substr(0, end);
}

bool HasNonZeroDigit(std::string_view number) {
  for (const char c : number) {
    if (c == 'e' || c == 'E') return false;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

}  // namespace

std::optional<float> NumberField_ConvertSingle(std::string_view text) {
  const std::string number(LeadingNumber(text));
  if (number.empty()) return 0.0f;
  const float value = std::strtof(number.c_str(), nullptr);
  // Out of range either way: past the largest single, or a non-zero number that comes out as zero.
  if (std::isinf(value) || (value == 0.0f && HasNonZeroDigit(number))) return std::nullopt;
  return value;
}
