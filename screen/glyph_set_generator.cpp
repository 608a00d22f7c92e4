// Build-time tool: turns PC screen fonts (PSF version 1) into the built-in glyph sets, in code page 437 order.
//
// Usage: glyph_set_generator OUTPUT.cpp SET...
// where each SET is NAME:HEIGHT:BASE.psf[:UNICODE.psf]. Code c takes the glyph that UNICODE.psf's
// Unicode table gives for the character code page 437 shows at c; codes it does not map take
// glyph c of BASE.psf, and so does code 0, which shows no character. The output defines
// `const uint8_t NAME[256 * HEIGHT]`, one byte a glyph row, the leftmost pixel in bit 7.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/code_page_437.h"

namespace {

struct ScreenFont {
  int glyphHeight = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // glyphHeight row bytes each
  std::map<uint16_t, int> glyphOfCodePoint;  // first glyph listed for a code point
};

ScreenFont ReadFont(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) throw std::runtime_error(path + ": not a PSF 1 font");
  const uint8_t mode = data[2];
  ScreenFont font;
  font.glyphHeight = data[3];
  const size_t glyphCount = (mode & 0x01) ? 512 : 256;
  size_t at = 4;
  if (font.glyphHeight == 0 || data.size() < at + glyphCount * font.glyphHeight)
    throw std::runtime_error(path + ": glyph data cut short");
  for (size_t g = 0; g < glyphCount; ++g, at += font.glyphHeight)
    font.glyphs.emplace_back(data.begin() + static_cast<long>(at),
                             data.begin() + static_cast<long>(at + font.glyphHeight));
  if ((mode & 0x06) == 0) return font;
  // Unicode table: per glyph, 16-bit code points up to 0xFFFF; 0xFFFE opens the glyph's
  // combining sequences, which name no single character and are skipped.
  for (int glyph = 0; glyph < static_cast<int>(glyphCount) && at + 1 < data.size();) {
    const uint16_t value = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
    at += 2;
    if (value == 0xFFFF) {
      ++glyph;
    } else if (value == 0xFFFE) {
      while (at + 1 < data.size() && (data[at] | (data[at + 1] << 8)) != 0xFFFF) at += 2;
    } else {
      font.glyphOfCodePoint.emplace(value, glyph);
    }
  }
  return font;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

std::string GlyphSetDefinition(const std::string& setArgument) {
  const std::vector<std::string> parts = Split(setArgument, ':');
  if (parts.size() < 3 || parts.size() > 4) throw std::runtime_error("bad set argument: " + setArgument);
  const std::string& name = parts[0];
  const int glyphHeight = std::stoi(parts[1]);
  const ScreenFont base = ReadFont(parts[2]);
  const ScreenFont byUnicode = parts.size() == 4 ? ReadFont(parts[3]) : ScreenFont{};
  if (base.glyphHeight != glyphHeight || (parts.size() == 4 && byUnicode.glyphHeight != glyphHeight))
    throw std::runtime_error(name + ": fonts are not " + parts[1] + " rows high");

  std::ostringstream out;
  out << "extern const uint8_t " << name << "[256 * " << glyphHeight << "];\n";
  out << "const uint8_t " << name << "[256 * " << glyphHeight << "] = {\n";
  for (size_t code = 0; code < 256; ++code) {
    const auto mapped = byUnicode.glyphOfCodePoint.find(codePage437Unicode[code]);
    // Code 0 stands for no character: a font's glyph for U+0000 is never taken.
    const std::vector<uint8_t>& rows = (code != 0 && mapped != byUnicode.glyphOfCodePoint.end())
                                           ? byUnicode.glyphs[static_cast<size_t>(mapped->second)]
                                           : base.glyphs[code];
    out << "   ";
    for (const uint8_t row : rows) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02X,", row);
      out << hex;
    }
    out << "  // " << code << "\n";
  }
  out << "};\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp NAME:HEIGHT:BASE.psf[:UNICODE.psf]...\n", argv[0]);
    return 2;
  }
  try {
    std::ostringstream source;
    source << "// Built-in glyph sets in code page 437 order, made from the console fonts at build time.\n"
              "#include \"screen/private/builtin_glyphs.h\"\n\n";
    for (int i = 2; i < argc; ++i) source << GlyphSetDefinition(argv[i]) << "\n";
    std::ofstream output(argv[1], std::ios::binary | std::ios::trunc);
    output << source.str();
    if (!output) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "glyph_set_generator: %s\n", failure.what());
    return 1;
  }
  return 0;
}
