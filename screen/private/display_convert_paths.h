// The conversion's paths as the build's conversion files share them: the palette split by byte, the
// portable block, the row loop that every path's blocks run in, and the widening of a row by scale. A build for a
// processor with byte shuffles adds their paths (display_convert_x86.cpp); any other build has the portable path alone
// (display_convert_portable.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "screen/private/display_convert.h"

namespace display_convert {

// Palette entries split by byte: channels[b][i] is byte b of entry i, the form that a byte
// shuffle looks up sixteen or thirty-two pixels at a time.
struct ChannelTables {
  alignas(32) uint8_t channels[4][16];
  bool uniformAlpha;  // all sixteen share one alpha byte, which then needs no lookup
};

inline ChannelTables SplitPalette(const uint32_t* palette) {
  ChannelTables tables;
  for (int entry = 0; entry < 16; ++entry) {
    for (int channel = 0; channel < 4; ++channel) {
      tables.channels[channel][entry] = static_cast<uint8_t>(palette[entry] >> (8 * channel));
    }
  }
  const uint8_t* alpha = tables.channels[3];
  tables.uniformAlpha = std::all_of(alpha, alpha + 16, [&](uint8_t value) { return value == alpha[0]; });
  return tables;
}

inline void ConvertRowScalar16(const uint8_t* indices, uint32_t* target, size_t count, const uint32_t* palette) {
  for (size_t x = 0; x < count; ++x) target[x] = palette[indices[x] & 15];
}

// Blocks of pixels converted at once, one kind per shuffle path: each looks up the blue, green, red
// and (unless uniform) alpha bytes of its pixels with byte shuffles, then interleaves them into stores
// of kStoreBytes.

// A store that straddles two cache lines costs about two, and a window surface need not start on a
// store's width (a 32-byte store into a surface from malloc straddles every other time). A row that
// does not start on it has its first block converted with unaligned stores and the rest from its
// first aligned pixel on; the last block ends on the row's end. The overlaps get the same pixels twice.
template <class Block>
void ConvertRowWith(const Block& block, const uint8_t* indices, uint32_t* target, size_t count,
                    const uint32_t* palette) {
  constexpr size_t kPixels = Block::kWords * 8;
  if (count < kPixels) {
    ConvertRowScalar16(indices, target, count, palette);
    return;
  }
  const size_t misalignedBytes = reinterpret_cast<uintptr_t>(target) % Block::kStoreBytes;
  size_t x = misalignedBytes == 0 ? 0 : (Block::kStoreBytes - misalignedBytes) / sizeof(uint32_t);
  if (x != 0) block.convert(indices, target);
  for (; x + kPixels <= count; x += kPixels) block.convert(indices + x, target + x);
  if (x < count) block.convert(indices + count - kPixels, target + count - kPixels);
}

inline uint32_t* TargetRow(const PictureTarget& target, int y) {
  const auto row = static_cast<size_t>(target.offsetY + y * target.scale);
  return target.pixels + row * target.pitchPixels + static_cast<size_t>(target.offsetX);
}

// A path's conversion of a row: count pixels at scale from target, each pixel a block scale wide on
// scale rows pitchPixels apart.
using ConvertRowFunction = void (*)(const uint8_t* indices, uint32_t* target, size_t count, int scale,
                                    size_t pitchPixels, const ChannelTables&, const uint32_t* palette);

// The row conversion of a path; defined by the build's conversion file.
ConvertRowFunction ConvertRowOf(ConvertPath path);

inline void WidenRowScalar(const uint32_t* row, size_t count, int scale, uint32_t* target) {
  for (size_t x = 0; x < count; ++x) std::fill_n(target + x * static_cast<size_t>(scale), scale, row[x]);
}

// A path's widening of a finished row: each of count pixels written scale times side by side.
using WidenRowFunction = void (*)(const uint32_t* row, size_t count, int scale, uint32_t* target);

// Widens through Widen<Scale>::run(row, count, target), a path's widening made for each scale from 2
// to 8, so that every scale's pattern of lanes is fixed when it is compiled.
template <template <int> class Widen>
void WidenRowWith(const uint32_t* row, size_t count, int scale, uint32_t* target) {
  switch (scale) {
    case 1: std::copy(row, row + count, target); return;
    case 2: Widen<2>::run(row, count, target); return;
    case 3: Widen<3>::run(row, count, target); return;
    case 4: Widen<4>::run(row, count, target); return;
    case 5: Widen<5>::run(row, count, target); return;
    case 6: Widen<6>::run(row, count, target); return;
    case 7: Widen<7>::run(row, count, target); return;
    case 8: Widen<8>::run(row, count, target); return;
    default: WidenRowScalar(row, count, scale, target); return;
  }
}

// The portable path's: a pixel at a time, in stores the compiler makes for the fixed scale.
template <int Scale>
struct WidenPortable {
  static void run(const uint32_t* row, size_t count, uint32_t* target) {
    for (size_t x = 0; x < count; ++x) std::fill_n(target + x * Scale, Scale, row[x]);
  }
};

inline void WidenRowPortable(const uint32_t* row, size_t count, int scale, uint32_t* target) {
  WidenRowWith<WidenPortable>(row, count, scale, target);
}

// The portable path's entry: a short stretch of the row at a time converted into a buffer that stays
// at hand and widened from there onto each of the scale rows.
inline void ConvertRowPortable(const uint8_t* indices, uint32_t* target, size_t count, int scale, size_t pitchPixels,
                               const ChannelTables&, const uint32_t* palette) {
  if (scale == 1) {
    ConvertRowScalar16(indices, target, count, palette);
    return;
  }
  constexpr size_t kStretch = 64;
  uint32_t stretch[kStretch];
  const auto pixelScale = static_cast<size_t>(scale);
  for (size_t x = 0; x < count; x += kStretch) {
    const size_t pixels = std::min(kStretch, count - x);
    ConvertRowScalar16(indices + x, stretch, pixels, palette);
    for (size_t copy = 0; copy < pixelScale; ++copy) {
      WidenRowPortable(stretch, pixels, scale, target + copy * pitchPixels + x * pixelScale);
    }
  }
}

// The widening of a path; defined by the build's conversion file.
WidenRowFunction WidenRowOf(ConvertPath path);

}  // namespace display_convert
