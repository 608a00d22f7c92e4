// Texts of the browsers' protocols: JSON strings quoted and read back, and base64 decoded.
#include "harness/json_text.h"

#include <array>
#include <cstdio>

namespace webharness {

namespace {

void AppendUtf8(std::string& text, unsigned code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | code >> 6);
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | code >> 12);
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default:
        // The cast keeps bytes from 0x80 up, the parts of UTF-8 characters, from counting as
        // negative and being escaped; they are copied as they are.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          quoted += escaped;
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

std::optional<std::string> StringField(const std::string& json, const std::string& name) {
  // The quote after the colon is part of the search, so a field holding a number or an object is
  // passed over, and so is one with a space after the colon.
  const std::string opening = "\"" + name + "\":\"";
  size_t at = json.find(opening);
  if (at == std::string::npos) return std::nullopt;
  std::string value;
  // An escaped quote is consumed inside the loop, so only a bare quote ends the value.
  for (at += opening.size(); at < json.size() && json[at] != '"'; ++at) {
    if (json[at] != '\\') {
      value += json[at];
      continue;
    }
    if (++at >= json.size()) return std::nullopt;
    switch (json[at]) {
      case 'n': value += '\n'; break;
      case 'r': value += '\r'; break;
      case 't': value += '\t'; break;
      case 'b': value += '\b'; break;
      case 'f': value += '\f'; break;
      case 'u':
        if (at + 4 >= json.size()) return std::nullopt;
        AppendUtf8(value, static_cast<unsigned>(std::stoul(json.substr(at + 1, 4), nullptr, 16)));
        at += 4;
        break;
      // Covers the escapes that stand for themselves: quote, backslash and slash.
      default: value += json[at];
    }
  }
  return value;
}

std::vector<uint8_t> DecodeBase64(const std::string& text) {
  std::array<int, 256> values;
  values.fill(-1);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t i = 0; i < alphabet.size(); ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    const int value = values[static_cast<unsigned char>(c)];
    if (value < 0) continue;  // padding
    // Each character adds six bits, and a byte leaves as soon as eight are there. "TQ==" gives 19
    // and 16, twelve bits; the upper eight are 0x4D and the last four are dropped.
    bits = bits << 6 | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return bytes;
}

}  // namespace webharness
