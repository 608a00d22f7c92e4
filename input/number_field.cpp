// Check of a single-precision number field: prefixed forms, the decimal shape, the range, the value.
#include "input/private/number_field.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr NumberFieldResult kRefused{false, 0};
constexpr NumberFieldResult kAcceptedZero{true, 0};

constexpr size_t kMaxHexDigits = 16;
constexpr size_t kMaxOctalDigits = 22;  // 22 octal digits hold 64 bits when the first is 0 or 1

// Beyond these decimal positions no single-precision number lies; the first digits at the
// boundary position are compared with those of the largest and of the smallest single.
constexpr int64_t kHighestPosition = 39;
constexpr int64_t kLowestPosition = -44;
constexpr std::string_view kLargestSingleDigits = "3402823";
constexpr std::string_view kSmallestSingleDigits = "1401298";
constexpr size_t kComparedDigits = 7;
constexpr int kMaxLeadingFractionZeros = 43;
constexpr int kMaxPrecisionDigits = 8;

// Exponents beyond any possible position are all refused alike, so the count saturates here.
constexpr int64_t kExponentCeiling = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'e'; }

// The digit's value in base (8 or 16), or -1 when it is not one of its digits.
int DigitValue(char c, unsigned base) {
  int value = -1;
  if (IsDigit(c)) {
    value = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  }
  return value < static_cast<int>(base) ? value : -1;
}

// "&", "&H..." and "&O...": unsigned 64-bit digits converted to single precision.
NumberFieldResult CheckPrefixed(std::string_view field) {
  if (field.size() == 1) return kAcceptedZero;
  unsigned base = 0;
  size_t maxDigits = 0;
  if (field[1] == 'H' || field[1] == 'h') {
    base = 16;
    maxDigits = kMaxHexDigits;
  } else if (field[1] == 'O' || field[1] == 'o') {
    base = 8;
    maxDigits = kMaxOctalDigits;
  } else {
    return kRefused;
  }
  const std::string_view digits = field.substr(2);
  if (digits.size() > maxDigits) return kRefused;
  if (base == 8 && digits.size() == kMaxOctalDigits && digits[0] > '1') return kRefused;
  uint64_t value = 0;
  for (char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return kRefused;
    value = value * base + static_cast<uint64_t>(digit);
  }
  return {true, static_cast<float>(value)};
}

// What the decimal reading found: the digit counts and exponent of the range check, and the kept digits.
struct DecimalShape {
  int integerDigits = 0;
  int fractionDigits = 0;
  int leadingFractionZeros = 0;
  int64_t exponent = 0;
  std::string significantDigits;  // only the first kComparedDigits are ever looked at
};

void KeepSignificant(DecimalShape& shape, char digit) {
  if (shape.significantDigits.size() < kComparedDigits) shape.significantDigits.push_back(digit);
}

// Reads the exponent digits from position i (just past the letter).
bool ReadExponent(std::string_view field, size_t i, DecimalShape& shape) {
  if (i == field.size()) return true;
  bool negative = false;
  if (field[i] == '-' || field[i] == '+') {
    negative = field[i] == '-';
    if (++i == field.size()) return true;
  }
  if (field[i] == '0' && i + 1 < field.size()) return false;
  int64_t exponent = 0;
  for (; i < field.size(); ++i) {
    if (!IsDigit(field[i])) return false;
    exponent = std::min(exponent * 10 + (field[i] - '0'), kExponentCeiling);
  }
  shape.exponent = negative ? -exponent : exponent;
  return true;
}

// Reads the fraction digits from position i (just past the point).
bool ReadFraction(std::string_view field, size_t i, DecimalShape& shape) {
  bool nonZeroSeen = false;
  for (; i < field.size() && IsDigit(field[i]); ++i) {
    const char digit = field[i];
    ++shape.fractionDigits;
    if (digit != '0') nonZeroSeen = true;
    if (!nonZeroSeen) ++shape.leadingFractionZeros;
    if (digit != '0' || !shape.significantDigits.empty()) KeepSignificant(shape, digit);
  }
  if (i == field.size()) return true;
  if (!IsExponentLetter(field[i]) || shape.fractionDigits == 0 || shape.significantDigits.empty()) {
    return false;
  }
  return ReadExponent(field, i + 1, shape);
}

// The shape of a decimal field: [-] then "0." or integer digits, fraction, exponent.
bool ReadDecimal(std::string_view field, DecimalShape& shape) {
  size_t i = field[0] == '-' ? 1 : 0;
  if (i == field.size()) return true;
  if (field[i] == '0') {
    if (i + 1 == field.size()) return true;
    if (field[i + 1] != '.') return false;
    return ReadFraction(field, i + 2, shape);
  }
  for (; i < field.size() && IsDigit(field[i]); ++i) {
    ++shape.integerDigits;
    KeepSignificant(shape, field[i]);
  }
  if (i == field.size()) return true;
  if (field[i] == '.') return ReadFraction(field, i + 1, shape);
  if (IsExponentLetter(field[i]) && shape.integerDigits > 0) return ReadExponent(field, i + 1, shape);
  return false;
}

// Sign of the first difference between the kept digits and the boundary's digits; 0 when the
// shorter of the two runs out first.
int CompareLeadingDigits(std::string_view kept, std::string_view boundary) {
  for (size_t i = 0; i < kept.size() && i < boundary.size(); ++i) {
    if (kept[i] != boundary[i]) return kept[i] > boundary[i] ? 1 : -1;
  }
  return 0;
}

bool WithinRange(DecimalShape shape) {
  if (shape.leadingFractionZeros == 1 && shape.fractionDigits == 1) {
    shape.leadingFractionZeros = 0;
    shape.fractionDigits = 0;
  }
  const int integers = shape.integerDigits;
  const int fractions = shape.fractionDigits;
  const int leadingZeros = shape.leadingFractionZeros;
  if (leadingZeros > kMaxLeadingFractionZeros) return false;
  if (integers == 0 && fractions == leadingZeros) return true;  // no non-zero digit at all
  const int64_t position = (integers != 0 ? integers : -leadingZeros) + shape.exponent;
  if (position > kHighestPosition) return false;
  if (position == kHighestPosition && CompareLeadingDigits(shape.significantDigits, kLargestSingleDigits) > 0) {
    return false;
  }
  if (fractions != 0 && (integers != 0 ? integers + fractions : fractions - leadingZeros) > kMaxPrecisionDigits) {
    return false;
  }
  if (position < kLowestPosition) return false;
  if (position == kLowestPosition && CompareLeadingDigits(shape.significantDigits, kSmallestSingleDigits) < 0) {
    return false;
  }
  return true;
}

}  // namespace

NumberFieldResult NumberField_CheckSingle(std::string_view field) {
  if (field.empty()) return kAcceptedZero;
  if (field[0] == '&') return CheckPrefixed(field);
  DecimalShape shape;
  if (!ReadDecimal(field, shape) || !WithinRange(shape)) return kRefused;
  // The digit comparison at the top position looks at seven digits only; a longer field there
  // can still lie past the largest single (3.4028236E38), and would otherwise be stored as infinity.
  const std::optional<float> value = NumberField_ConvertSingle(field);
  if (!value) return kRefused;
  return {true, *value};
}
