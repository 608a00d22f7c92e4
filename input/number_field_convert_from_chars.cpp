// The value of a number field through the C++ library's floating-point from_chars.
#include <charconv>
#include <system_error>

#include "input/private/number_field.h"

std::optional<float> NumberField_ConvertSingle(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  (void)end;
  if (error == std::errc::result_out_of_range) return std::nullopt;
  return error == std::errc{} ? value : 0.0f;
}
