// Check of a single-precision number field as the operator types it, and its value.
#pragma once

#include <optional>
#include <string_view>

struct NumberFieldResult {
  bool accepted = false;
  float value = 0;  // 0 when refused
};

// Accepts a field that is a number or the start of one ("-", "1E-", "&H"), with the nearest
// single-precision value of what has been typed so far. Refuses anything else, and numbers
// beyond the range of single precision. Depends on nothing but the text.
NumberFieldResult NumberField_CheckSingle(std::string_view field);

// The nearest single-precision value of the longest leading decimal number in text (sign,
// digits, point, digits, exponent); 0 when text starts with no number ("-", ".", "-.").
// nullopt when that number lies beyond the range of single precision.
std::optional<float> NumberField_ConvertSingle(std::string_view text);
