// The built-in glyph sets, made at build time from the console fonts; read-only. Start-up copies
// them into the working tables of screen_image.h.
#pragma once

#include <cstdint>

// One byte a glyph row, the leftmost pixel in bit 7; 256 glyphs in code page 437 order.
extern const uint8_t romGlyphs8x16[256 * 16];
extern const uint8_t romGlyphs8x8[256 * 8];
