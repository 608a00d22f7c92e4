// The conversion's byte-shuffle paths on x86 (SSSE3, AVX, AVX2) and their widenings of a row, chosen at
// run time by what the processor offers.
#include <immintrin.h>

#include "screen/private/display_convert_paths.h"

namespace display_convert {

namespace {

template <bool UniformAlpha>
struct Block128 {
  static constexpr size_t kWords = 2;
  static constexpr size_t kStoreBytes = sizeof(__m128i);
  __m128i blue, green, red, alpha, lowNibble;

  [[gnu::target("ssse3")]] explicit Block128(const ChannelTables& tables)
      : blue(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[0]))),
        green(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[1]))),
        red(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[2]))),
        alpha(UniformAlpha ? _mm_set1_epi8(static_cast<char>(tables.channels[3][0]))
                           : _mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[3]))),
        lowNibble(_mm_set1_epi8(15)) {}

  [[gnu::target("ssse3")]] void convert(const uint8_t* indices, uint32_t* target) const {
    const __m128i index = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(indices)), lowNibble);
    const __m128i b = _mm_shuffle_epi8(blue, index);
    const __m128i g = _mm_shuffle_epi8(green, index);
    const __m128i r = _mm_shuffle_epi8(red, index);
    const __m128i a = UniformAlpha ? alpha : _mm_shuffle_epi8(alpha, index);
    const __m128i blueGreenLow = _mm_unpacklo_epi8(b, g);
    const __m128i blueGreenHigh = _mm_unpackhi_epi8(b, g);
    const __m128i redAlphaLow = _mm_unpacklo_epi8(r, a);
    const __m128i redAlphaHigh = _mm_unpackhi_epi8(r, a);
    auto* out = reinterpret_cast<__m128i*>(target);
    _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(blueGreenLow, redAlphaLow));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(blueGreenLow, redAlphaLow));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(blueGreenHigh, redAlphaHigh));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(blueGreenHigh, redAlphaHigh));
  }
};

template <bool UniformAlpha>
struct Block256 {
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

  [[gnu::target("avx2")]] void convert(const uint8_t* indices, uint32_t* target) const {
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
    auto* out = reinterpret_cast<__m256i*>(target);
    _mm256_storeu_si256(out + 0, _mm256_unpacklo_epi16(blueGreenLow, redAlphaLow));
    _mm256_storeu_si256(out + 1, _mm256_unpackhi_epi16(blueGreenLow, redAlphaLow));
    _mm256_storeu_si256(out + 2, _mm256_unpacklo_epi16(blueGreenHigh, redAlphaHigh));
    _mm256_storeu_si256(out + 3, _mm256_unpackhi_epi16(blueGreenHigh, redAlphaHigh));
  }
};

// A path made of blocks, with or without the alpha lookup as the palette needs.
template <template <bool> class Block>
void ConvertRowBlocks(const uint8_t* indices, uint32_t* target, size_t count, const ChannelTables& tables,
                      const uint32_t* palette) {
  if (tables.uniformAlpha)
    ConvertRowWith(Block<true>(tables), indices, target, count, palette);
  else
    ConvertRowWith(Block<false>(tables), indices, target, count, palette);
}

// Each path's entries; flatten puts the blocks' instructions inline, in the path's encoding.
[[gnu::target("ssse3"), gnu::flatten]] void ConvertRowSsse3(const uint8_t* indices, uint32_t* target, size_t count,
                                                            const ChannelTables& tables, const uint32_t* palette) {
  ConvertRowBlocks<Block128>(indices, target, count, tables, palette);
}

[[gnu::target("avx"), gnu::flatten]] void ConvertRowAvx(const uint8_t* indices, uint32_t* target, size_t count,
                                                        const ChannelTables& tables, const uint32_t* palette) {
  ConvertRowBlocks<Block128>(indices, target, count, tables, palette);
}

[[gnu::target("avx2"), gnu::flatten]] void ConvertRowAvx2(const uint8_t* indices, uint32_t* target, size_t count,
                                                          const ChannelTables& tables, const uint32_t* palette) {
  ConvertRowBlocks<Block256>(indices, target, count, tables, palette);
}

// Widening: a block of pixels in a register gives Scale registers of the widened row, lane k of the
// j-th taking pixel (lanes * j + k) / Scale of the block, each one lookup and one store.
template <int Scale>
struct Widen128 {
  [[gnu::target("ssse3")]] static void run(const uint32_t* row, size_t count, uint32_t* target) {
    __m128i spread[Scale];
    for (int j = 0; j < Scale; ++j) {
      alignas(16) uint8_t bytes[16];
      for (int k = 0; k < 4; ++k) {
        const int pixel = (4 * j + k) / Scale;
        for (int b = 0; b < 4; ++b) bytes[4 * k + b] = static_cast<uint8_t>(4 * pixel + b);
      }
      spread[j] = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    }
    size_t x = 0;
    for (; x + 4 <= count; x += 4) {
      const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      auto* out = reinterpret_cast<__m128i*>(target + x * Scale);
      for (int j = 0; j < Scale; ++j) _mm_storeu_si128(out + j, _mm_shuffle_epi8(pixels, spread[j]));
    }
    WidenRowScalar(row + x, count - x, Scale, target + x * Scale);
  }
};

template <int Scale>
struct Widen256 {
  [[gnu::target("avx2")]] static void run(const uint32_t* row, size_t count, uint32_t* target) {
    __m256i spread[Scale];
    for (int j = 0; j < Scale; ++j) {
      alignas(32) int32_t lanes[8];
      for (int k = 0; k < 8; ++k) lanes[k] = (8 * j + k) / Scale;
      spread[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes));
    }
    size_t x = 0;
    for (; x + 8 <= count; x += 8) {
      const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
      auto* out = reinterpret_cast<__m256i*>(target + x * Scale);
      for (int j = 0; j < Scale; ++j) _mm256_storeu_si256(out + j, _mm256_permutevar8x32_epi32(pixels, spread[j]));
    }
    WidenRowScalar(row + x, count - x, Scale, target + x * Scale);
  }
};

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
  static const ConvertPath fastest = [] {
    __builtin_cpu_init();
    const bool splitWideShuffles = __builtin_cpu_is("znver1");
    for (const ConvertPath path : {ConvertPath::Avx2, ConvertPath::Avx, ConvertPath::Ssse3}) {
      if (path == ConvertPath::Avx2 && splitWideShuffles) continue;
      if (Display_ConvertPathSupported(path)) return path;
    }
    return ConvertPath::Portable;
  }();
  return fastest;
}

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
