// Telling which glyph of the runtime's 8 x 16 set a cell shows, from the pixels of its ink.
#include "support/glyph_recogniser.h"

#include <map>

#include "screen/private/builtin_glyphs.h"

namespace {

// The lowest-ranked code of each ink pattern, from the read-only glyph set the runtime copies
// its working table from.
std::map<InkPattern, uint8_t> BuildGlyphIndex() {
  std::map<InkPattern, uint8_t> index;
  const auto add = [&index](int code) {
    InkPattern pattern{};
    for (int row = 0; row < 16; ++row) pattern[static_cast<size_t>(row)] = romGlyphs8x16[code * 16 + row];
    index.emplace(pattern, static_cast<uint8_t>(code));  // keeps the first code listed
  };
  for (int code = 1; code < 255; ++code) add(code);
  add(0);
  add(255);
  return index;
}

}  // namespace

std::optional<uint8_t> Glyph_WithInk(const InkPattern& ink) {
  static const std::map<InkPattern, uint8_t> index = BuildGlyphIndex();
  const auto found = index.find(ink);
  if (found == index.end()) return std::nullopt;
  return found->second;
}

int Glyph_Rank(uint8_t code) { return code == 0 || code == 255 ? 256 + code : int{code}; }
