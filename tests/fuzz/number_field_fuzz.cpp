// Fuzzes the single-precision number check: any bytes, and an accepted field's value as glibc reads it.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/private/number_field.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view field) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(field.size()), field.data());
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An accepted decimal field is a number or the start of one: -?digits*(.digits*)?([Ee][+-]?digits*)?
bool HasDecimalShape(std::string_view field) {
  size_t i = 0;
  if (i < field.size() && field[i] == '-') ++i;
  while (i < field.size() && IsDigit(field[i])) ++i;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && IsDigit(field[i])) ++i;
  }
  if (i < field.size() && (field[i] == 'E' || field[i] == 'e')) {
    ++i;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) ++i;
    while (i < field.size() && IsDigit(field[i])) ++i;
  }
  return i == field.size();
}

// The value by an independent reading: strtoull for the prefixed forms, strtof for the rest.
float ExpectedValue(std::string_view field) {
  const std::string text(field);
  if (!text.empty() && text[0] == '&') {
    if (text.size() <= 2) return 0.0f;
    const int base = (text[1] == 'H' || text[1] == 'h') ? 16 : 8;
    return static_cast<float>(std::strtoull(text.c_str() + 2, nullptr, base));
  }
  return std::strtof(text.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view field(reinterpret_cast<const char*>(data), size);
  const NumberFieldResult result = NumberField_CheckSingle(field);
  if (!result.accepted) {
    if (std::bit_cast<uint32_t>(result.value) != 0) Fail("refused with a value", field);
    return 0;
  }
  if (!std::isfinite(result.value)) Fail("accepted a value that is not finite", field);
  if (field.empty() || field[0] != '&') {
    if (!HasDecimalShape(field)) Fail("accepted a field that is not a number", field);
  }
  if (std::bit_cast<uint32_t>(result.value) != std::bit_cast<uint32_t>(ExpectedValue(field))) {
    Fail("value differs from the conversion rule", field);
  }
  return 0;
}
