// The conversion's byte-shuffle paths on x86 (SSSE3, AVX, AVX2) and their widenings of a row, chosen at
// run time by what the processor offers.
#include <immintrin.h>

#include "screen/private/display_convert_paths.h"

namespace display_convert {

namespace {

template <bool UniformAlpha>
struct Block128 {
  using Pixels = __m128i;
  // Two eight-byte words of indices make one block: 16 pixels in, 64 bytes out in four stores.
  static constexpr size_t kWords = 2;
  static constexpr size_t kStoreBytes = sizeof(__m128i);
  __m128i blue, green, red, alpha, lowNibble;

  // The aligned loads need each channel table on a 16-byte boundary. With UniformAlpha the first
  // alpha byte stands for all sixteen entries.
  [[gnu::target("ssse3")]] explicit Block128(const ChannelTables& tables)
      : blue(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[0]))),
        green(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[1]))),
        red(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[2]))),
        alpha(UniformAlpha ? _mm_set1_epi8(static_cast<char>(tables.channels[3][0]))
                           : _mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[3]))),
        lowNibble(_mm_set1_epi8(15)) {}

  // Four registers of four neighbouring pixels each, the sixteen pixels of indices in turn.
  [[gnu::target("ssse3")]] void lookup(const uint8_t* indices, __m128i pixels[4]) const {
    const __m128i index = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(indices)), lowNibble);
    const __m128i b = _mm_shuffle_epi8(blue, index);
    const __m128i g = _mm_shuffle_epi8(green, index);
    const __m128i r = _mm_shuffle_epi8(red, index);
    const __m128i a = UniformAlpha ? alpha : _mm_shuffle_epi8(alpha, index);
    const __m128i blueGreenLow = _mm_unpacklo_epi8(b, g);
    const __m128i blueGreenHigh = _mm_unpackhi_epi8(b, g);
    const __m128i redAlphaLow = _mm_unpacklo_epi8(r, a);
    const __m128i redAlphaHigh = _mm_unpackhi_epi8(r, a);
    pixels[0] = _mm_unpacklo_epi16(blueGreenLow, redAlphaLow);
    pixels[1] = _mm_unpackhi_epi16(blueGreenLow, redAlphaLow);
    pixels[2] = _mm_unpacklo_epi16(blueGreenHigh, redAlphaHigh);
    pixels[3] = _mm_unpackhi_epi16(blueGreenHigh, redAlphaHigh);
  }

  [[gnu::target("ssse3")]] void convert(const uint8_t* indices, uint32_t* target) const {
    __m128i pixels[4];
    lookup(indices, pixels);
    auto* out = reinterpret_cast<__m128i*>(target);
    for (int part = 0; part < 4; ++part) _mm_storeu_si128(out + part, pixels[part]);
  }
};

template <bool UniformAlpha>
struct Block256 {
  using Pixels = __m256i;
  static constexpr size_t kWords = 4;
  static constexpr size_t kStoreBytes = sizeof(__m256i);
  __m256i blue, green, red, alpha, lowNibble, spread;

  // vpshufb looks up within each 128-bit half, so both halves carry the whole table.
  [[gnu::target("avx2")]] explicit Block256(const ChannelTables& tables)
      : blue(_mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[0])))),
        green(_mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[1])))),
        red(_mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[2])))),
        alpha(UniformAlpha
                  ? _mm256_set1_epi8(static_cast<char>(tables.channels[3][0]))
                  : _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[3])))),
        lowNibble(_mm256_set1_epi8(15)),
        spread(_mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7)) {}

  // Four registers of eight neighbouring pixels each, the thirty-two pixels of indices in turn.
  [[gnu::target("avx2")]] void lookup(const uint8_t* indices, __m256i pixels[4]) const {
    // The interleaving works within each half, so the indices are first dealt out four at a
    // time, pixels 0-3 to the lower half and 4-7 to the upper, and so on: each result is then
    // eight neighbouring pixels.
    const __m256i loaded = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(indices));
    const __m256i index = _mm256_and_si256(_mm256_permutevar8x32_epi32(loaded, spread), lowNibble);
    const __m256i b = _mm256_shuffle_epi8(blue, index);
    const __m256i g = _mm256_shuffle_epi8(green, index);
    const __m256i r = _mm256_shuffle_epi8(red, index);
    const __m256i a = UniformAlpha ? alpha : _mm256_shuffle_epi8(alpha, index);
    const __m256i blueGreenLow = _mm256_unpacklo_epi8(b, g);
    const __m256i blueGreenHigh = _mm256_unpackhi_epi8(b, g);
    const __m256i redAlphaLow = _mm256_unpacklo_epi8(r, a);
    const __m256i redAlphaHigh = _mm256_unpackhi_epi8(r, a);
    pixels[0] = _mm256_unpacklo_epi16(blueGreenLow, redAlphaLow);
    pixels[1] = _mm256_unpackhi_epi16(blueGreenLow, redAlphaLow);
    pixels[2] = _mm256_unpacklo_epi16(blueGreenHigh, redAlphaHigh);
    pixels[3] = _mm256_unpackhi_epi16(blueGreenHigh, redAlphaHigh);
  }

  [[gnu::target("avx2")]] void convert(const uint8_t* indices, uint32_t* target) const {
    __m256i pixels[4];
    lookup(indices, pixels);
    auto* out = reinterpret_cast<__m256i*>(target);
    for (int part = 0; part < 4; ++part) _mm256_storeu_si256(out + part, pixels[part]);
  }
};

// Widening: a register of pixels gives Scale registers of the widened row, lane k of the j-th taking
// pixel (lanes * j + k) / Scale of the register, each one lookup.
template <int Scale>
struct Spread128 {
  __m128i bytes[Scale];

  [[gnu::target("ssse3")]] Spread128() {
    for (int j = 0; j < Scale; ++j) {
      alignas(16) uint8_t lanes[16];
      for (int k = 0; k < 4; ++k) {
        const int pixel = (4 * j + k) / Scale;
        for (int b = 0; b < 4; ++b) lanes[4 * k + b] = static_cast<uint8_t>(4 * pixel + b);
      }
      bytes[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
    }
  }
  // The parts registers of pixels, widened onto one row from line.
  [[gnu::target("ssse3")]] void place(const __m128i* pixels, size_t parts, uint32_t* line) const {
    auto* out = reinterpret_cast<__m128i*>(line);
    for (size_t part = 0; part < parts; ++part) {
      for (int j = 0; j < Scale; ++j) _mm_storeu_si128(out++, _mm_shuffle_epi8(pixels[part], bytes[j]));
    }
  }
};

template <int Scale>
struct Spread256 {
  __m256i lanes[Scale];

  [[gnu::target("avx2")]] Spread256() {
    for (int j = 0; j < Scale; ++j) {
      alignas(32) int32_t pixel[8];
      for (int k = 0; k < 8; ++k) pixel[k] = (8 * j + k) / Scale;
      lanes[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(pixel));
    }
  }
  [[gnu::target("avx2")]] void place(const __m256i* pixels, size_t parts, uint32_t* line) const {
    auto* out = reinterpret_cast<__m256i*>(line);
    for (size_t part = 0; part < parts; ++part) {
      for (int j = 0; j < Scale; ++j) _mm256_storeu_si256(out++, _mm256_permutevar8x32_epi32(pixels[part], lanes[j]));
    }
  }
};

// A finished row widened a register at a time, on each path's encoding.
template <int Scale>
struct Widen128 {
  [[gnu::target("ssse3")]] static void run(const uint32_t* row, size_t count, uint32_t* target) {
    const Spread128<Scale> spread;
    size_t x = 0;
    for (; x + 4 <= count; x += 4) {
      const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      spread.place(&pixels, 1, target + x * Scale);
    }
    WidenRowScalar(row + x, count - x, Scale, target + x * Scale);
  }
};

template <int Scale>
struct Widen256 {
  [[gnu::target("avx2")]] static void run(const uint32_t* row, size_t count, uint32_t* target) {
    const Spread256<Scale> spread;
    size_t x = 0;
    for (; x + 8 <= count; x += 8) {
      const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
      spread.place(&pixels, 1, target + x * Scale);
    }
    WidenRowScalar(row + x, count - x, Scale, target + x * Scale);
  }
};

// A row converted and placed at Scale straight from the colour lookup, so that no finished row is
// written and read back. Each of the Scale rows is written in one run, its colours looked up again:
// the lookup costs less than the stores it feeds, and runs written side by side, a block at a time,
// measured slower from scale 3 on. The last block ends on the row's end, as in ConvertRowWith.
template <int Scale, template <int> class Spread, class Block>
void ConvertRowScaled(const Block& block, const uint8_t* indices, uint32_t* target, size_t count, size_t pitchPixels,
                      const uint32_t* palette) {
  constexpr size_t kPixels = Block::kWords * 8;
  if (count < kPixels) {
    ConvertRowPortable(indices, target, count, Scale, pitchPixels, ChannelTables{}, palette);
    return;
  }
  const Spread<Scale> spread;
  const size_t blocks = (count + kPixels - 1) / kPixels;
  for (size_t copy = 0; copy < Scale; ++copy) {
    uint32_t* line = target + copy * pitchPixels;
    for (size_t b = 0; b < blocks; ++b) {
      const size_t x = std::min(b * kPixels, count - kPixels);
      typename Block::Pixels pixels[4];
      block.lookup(indices + x, pixels);
      spread.place(pixels, 4, line + x * Scale);
    }
  }
}

template <template <int> class Spread, class Block>
void ConvertRowAtScale(const Block& block, const uint8_t* indices, uint32_t* target, size_t count, int scale,
                       size_t pitchPixels, const uint32_t* palette) {
  switch (scale) {
    case 1: ConvertRowWith(block, indices, target, count, palette); return;
    case 2: ConvertRowScaled<2, Spread>(block, indices, target, count, pitchPixels, palette); return;
    case 3: ConvertRowScaled<3, Spread>(block, indices, target, count, pitchPixels, palette); return;
    case 4: ConvertRowScaled<4, Spread>(block, indices, target, count, pitchPixels, palette); return;
    case 5: ConvertRowScaled<5, Spread>(block, indices, target, count, pitchPixels, palette); return;
    case 6: ConvertRowScaled<6, Spread>(block, indices, target, count, pitchPixels, palette); return;
    case 7: ConvertRowScaled<7, Spread>(block, indices, target, count, pitchPixels, palette); return;
    case 8: ConvertRowScaled<8, Spread>(block, indices, target, count, pitchPixels, palette); return;
    default: ConvertRowPortable(indices, target, count, scale, pitchPixels, ChannelTables{}, palette); return;
  }
}

// A path made of blocks, with or without the alpha lookup as the palette needs.
template <template <bool> class Block, template <int> class Spread>
void ConvertRowBlocks(const uint8_t* indices, uint32_t* target, size_t count, int scale, size_t pitchPixels,
                      const ChannelTables& tables, const uint32_t* palette) {
  if (tables.uniformAlpha)
    ConvertRowAtScale<Spread>(Block<true>(tables), indices, target, count, scale, pitchPixels, palette);
  else
    ConvertRowAtScale<Spread>(Block<false>(tables), indices, target, count, scale, pitchPixels, palette);
}

// Each path's entries; flatten puts the blocks' instructions inline, in the path's encoding.
[[gnu::target("ssse3"), gnu::flatten]] void ConvertRowSsse3(const uint8_t* indices, uint32_t* target, size_t count,
                                                            int scale, size_t pitchPixels, const ChannelTables& tables,
                                                            const uint32_t* palette) {
  ConvertRowBlocks<Block128, Spread128>(indices, target, count, scale, pitchPixels, tables, palette);
}

[[gnu::target("avx"), gnu::flatten]] void ConvertRowAvx(const uint8_t* indices, uint32_t* target, size_t count,
                                                        int scale, size_t pitchPixels, const ChannelTables& tables,
                                                        const uint32_t* palette) {
  ConvertRowBlocks<Block128, Spread128>(indices, target, count, scale, pitchPixels, tables, palette);
}

[[gnu::target("avx2"), gnu::flatten]] void ConvertRowAvx2(const uint8_t* indices, uint32_t* target, size_t count,
                                                          int scale, size_t pitchPixels, const ChannelTables& tables,
                                                          const uint32_t* palette) {
  ConvertRowBlocks<Block256, Spread256>(indices, target, count, scale, pitchPixels, tables, palette);
}

[[gnu::target("ssse3"), gnu::flatten]] void WidenRowSsse3(const uint32_t* row, size_t count, int scale,
                                                          uint32_t* target) {
  WidenRowWith<Widen128>(row, count, scale, target);
}

[[gnu::target("avx"), gnu::flatten]] void WidenRowAvx(const uint32_t* row, size_t count, int scale, uint32_t* target) {
  WidenRowWith<Widen128>(row, count, scale, target);
}

[[gnu::target("avx2"), gnu::flatten]] void WidenRowAvx2(const uint32_t* row, size_t count, int scale,
                                                        uint32_t* target) {
  WidenRowWith<Widen256>(row, count, scale, target);
}

}  // namespace

WidenRowFunction WidenRowOf(ConvertPath path) {
  switch (path) {
    case ConvertPath::Avx2: return WidenRowAvx2;
    case ConvertPath::Avx: return WidenRowAvx;
    case ConvertPath::Ssse3: return WidenRowSsse3;
    case ConvertPath::Portable: break;
  }
  return WidenRowPortable;
}

ConvertRowFunction ConvertRowOf(ConvertPath path) {
  switch (path) {
    case ConvertPath::Avx2: return ConvertRowAvx2;
    case ConvertPath::Avx: return ConvertRowAvx;
    case ConvertPath::Ssse3: return ConvertRowSsse3;
    case ConvertPath::Portable: break;
  }
  return ConvertRowPortable;
}

}  // namespace display_convert

// AVX2 doubles the work of each shuffle, except on the first Zen cores, which run a 256-bit
// shuffle as two 128-bit halves and spend the lane permute on top.
ConvertPath Display_FastestConvertPath() {
  // The lambda runs on the first call only; later calls return the stored choice.
  static const ConvertPath fastest = [] {
    // Needed in case the first call comes from a static initialiser that runs before the processor
    // data has been filled in.
    __builtin_cpu_init();
    const bool splitWideShuffles = __builtin_cpu_is("znver1");
    // The order is the preference, and the first supported path wins. A znver1 processor passes
    // over Avx2 and so ends at Avx.
    for (const ConvertPath path : {ConvertPath::Avx2, ConvertPath::Avx, ConvertPath::Ssse3}) {
      if (path == ConvertPath::Avx2 && splitWideShuffles) continue;
      if (Display_ConvertPathSupported(path)) return path;
    }
    return ConvertPath::Portable;
  }();
  return fastest;
}

// Answers what can run, not what is fastest: Avx2 counts as supported on znver1 too, although the
// automatic choice avoids it there.
bool Display_ConvertPathSupported(ConvertPath path) {
  __builtin_cpu_init();
  switch (path) {
    case ConvertPath::Avx2: return __builtin_cpu_supports("avx2");
    case ConvertPath::Avx: return __builtin_cpu_supports("avx");
    case ConvertPath::Ssse3: return __builtin_cpu_supports("ssse3");
    case ConvertPath::Portable: break;
  }
  return true;
}
