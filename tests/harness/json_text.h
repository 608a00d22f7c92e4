// Texts of the browsers' protocols: JSON strings quoted and read back, and base64 decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace webharness {

// A text as a string in JSON and in JavaScript: quoted, with its quotes, backslashes and control
// characters escaped.
std::string Quoted(const std::string& text);

// The string value that follows the first `"name":"` in a JSON text, unescaped.
std::optional<std::string> StringField(const std::string& json, const std::string& name);

std::vector<uint8_t> DecodeBase64(const std::string& text);

}  // namespace webharness
