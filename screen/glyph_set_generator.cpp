// Build-time tool: turns PC screen fonts (PSF version 1) into the built-in glyph sets, in code page 437 order.
//
// Usage: glyph_set_generator OUTPUT.cpp SET...
// where each SET is NAME:HEIGHT:BASE.psf[:UNICODE.psf]. Code c takes the glyph that UNICODE.psf's
// Unicode table gives for the character code page 437 shows at c; codes it does not map take
// glyph c of BASE.psf. The output defines `const uint8_t NAME[256 * HEIGHT]`, one byte a glyph row,
// the leftmost pixel in bit 7.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Unicode code point of each code page 437 character, as the PC's text screen draws it
// (the control codes show their symbols); 0 has none.
constexpr std::array<uint16_t, 256> kCodePage437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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
    font.glyphs.emplace_back(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + font.glyphHeight));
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
    const auto mapped = byUnicode.glyphOfCodePoint.find(kCodePage437[code]);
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
              "#include <cstdint>\n\n";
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
