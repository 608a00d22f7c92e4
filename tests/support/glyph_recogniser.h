// Telling which glyph of the runtime's 8 x 16 set a cell shows, from the pixels of its ink.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The ink of one 8 x 16 cell: one byte a pixel row, the leftmost pixel in bit 7.
using InkPattern = std::array<uint8_t, 16>;

// The code whose glyph has exactly this ink: the lowest one, codes 0 and 255 only where no other
// code has it. nullopt when no glyph has it.
std::optional<uint8_t> Glyph_WithInk(const InkPattern& ink);

// Where codes 0 and 255 rank: after every other code, so a glyph that is the inverse of another
// is told apart by the rank of the two readings.
int Glyph_Rank(uint8_t code);
