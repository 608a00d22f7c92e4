// Change detection against the pixel cache and the palette conversion, with the shuffle
// instructions that the processor offers chosen at run time.
#include "screen/display_convert.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kCompareBlockWords = 8;

// Palette entries split by byte: channels[b][i] is byte b of entry i, the form that a byte
// shuffle looks up sixteen or thirty-two pixels at a time.
struct ChannelTables {
  alignas(32) uint8_t channels[4][16];
};

ChannelTables SplitPalette(const uint32_t* palette) {
  ChannelTables tables;
  for (int entry = 0; entry < 16; ++entry) {
    for (int channel = 0; channel < 4; ++channel) {
      tables.channels[channel][entry] = static_cast<uint8_t>(palette[entry] >> (8 * channel));
    }
  }
  return tables;
}

void ConvertRowScalar16(const uint8_t* indices, uint32_t* target, size_t count, const uint32_t* palette) {
  for (size_t x = 0; x < count; ++x) target[x] = palette[indices[x] & 15];
}

void ConvertRowScalar256(const uint8_t* indices, uint32_t* target, size_t count, const uint32_t* palette) {
  for (size_t x = 0; x < count; ++x) target[x] = palette[indices[x]];
}

__attribute__((target("ssse3"))) void ConvertRowSsse3(const uint8_t* indices, uint32_t* target, size_t count,
                                                      const ChannelTables& tables, const uint32_t* palette) {
  const __m128i blue = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[0]));
  const __m128i green = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[1]));
  const __m128i red = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[2]));
  const __m128i alpha = _mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[3]));
  const __m128i lowNibble = _mm_set1_epi8(15);
  size_t x = 0;
  for (; x + 16 <= count; x += 16) {
    const __m128i index = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(indices + x)), lowNibble);
    const __m128i b = _mm_shuffle_epi8(blue, index);
    const __m128i g = _mm_shuffle_epi8(green, index);
    const __m128i r = _mm_shuffle_epi8(red, index);
    const __m128i a = _mm_shuffle_epi8(alpha, index);
    const __m128i blueGreenLow = _mm_unpacklo_epi8(b, g);
    const __m128i blueGreenHigh = _mm_unpackhi_epi8(b, g);
    const __m128i redAlphaLow = _mm_unpacklo_epi8(r, a);
    const __m128i redAlphaHigh = _mm_unpackhi_epi8(r, a);
    auto* out = reinterpret_cast<__m128i*>(target + x);
    _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(blueGreenLow, redAlphaLow));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(blueGreenLow, redAlphaLow));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(blueGreenHigh, redAlphaHigh));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(blueGreenHigh, redAlphaHigh));
  }
  ConvertRowScalar16(indices + x, target + x, count - x, palette);
}

__attribute__((target("avx2"))) void ConvertRowAvx2(const uint8_t* indices, uint32_t* target, size_t count,
                                                    const ChannelTables& tables, const uint32_t* palette) {
  // vpshufb looks up within each 128-bit half, so both halves carry the whole table.
  const __m256i blue = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[0])));
  const __m256i green = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[1])));
  const __m256i red = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[2])));
  const __m256i alpha = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(tables.channels[3])));
  const __m256i lowNibble = _mm256_set1_epi8(15);
  size_t x = 0;
  for (; x + 32 <= count; x += 32) {
    const __m256i index =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(indices + x)), lowNibble);
    const __m256i b = _mm256_shuffle_epi8(blue, index);
    const __m256i g = _mm256_shuffle_epi8(green, index);
    const __m256i r = _mm256_shuffle_epi8(red, index);
    const __m256i a = _mm256_shuffle_epi8(alpha, index);
    const __m256i blueGreenLow = _mm256_unpacklo_epi8(b, g);
    const __m256i blueGreenHigh = _mm256_unpackhi_epi8(b, g);
    const __m256i redAlphaLow = _mm256_unpacklo_epi8(r, a);
    const __m256i redAlphaHigh = _mm256_unpackhi_epi8(r, a);
    // Each holds four pixels of the lower half (pixels 0-15) and four of the upper (16-31); the
    // halves are stored apart, since a permute across them is slow on some processors.
    const __m256i pixels0 = _mm256_unpacklo_epi16(blueGreenLow, redAlphaLow);    // 0-3, 16-19
    const __m256i pixels1 = _mm256_unpackhi_epi16(blueGreenLow, redAlphaLow);    // 4-7, 20-23
    const __m256i pixels2 = _mm256_unpacklo_epi16(blueGreenHigh, redAlphaHigh);  // 8-11, 24-27
    const __m256i pixels3 = _mm256_unpackhi_epi16(blueGreenHigh, redAlphaHigh);  // 12-15, 28-31
    auto* out = reinterpret_cast<__m128i*>(target + x);
    _mm_storeu_si128(out + 0, _mm256_castsi256_si128(pixels0));
    _mm_storeu_si128(out + 1, _mm256_castsi256_si128(pixels1));
    _mm_storeu_si128(out + 2, _mm256_castsi256_si128(pixels2));
    _mm_storeu_si128(out + 3, _mm256_castsi256_si128(pixels3));
    _mm_storeu_si128(out + 4, _mm256_extracti128_si256(pixels0, 1));
    _mm_storeu_si128(out + 5, _mm256_extracti128_si256(pixels1, 1));
    _mm_storeu_si128(out + 6, _mm256_extracti128_si256(pixels2, 1));
    _mm_storeu_si128(out + 7, _mm256_extracti128_si256(pixels3, 1));
  }
  ConvertRowScalar16(indices + x, target + x, count - x, palette);
}

void ConvertRowPortable16(const uint8_t* indices, uint32_t* target, size_t count, const ChannelTables&,
                          const uint32_t* palette) {
  ConvertRowScalar16(indices, target, count, palette);
}

using ConvertRow16 = void (*)(const uint8_t*, uint32_t*, size_t, const ChannelTables&, const uint32_t*);

ConvertRow16 RowFunction(ConvertPath path) {
  switch (path) {
    case ConvertPath::Avx2: return ConvertRowAvx2;
    case ConvertPath::Ssse3: return ConvertRowSsse3;
    case ConvertPath::Portable: break;
  }
  return ConvertRowPortable16;
}

ConvertRow16 FastestRowFunction() {
  for (const ConvertPath path : {ConvertPath::Avx2, ConvertPath::Ssse3}) {
    if (Display_ConvertPathSupported(path)) return RowFunction(path);
  }
  return ConvertRowPortable16;
}

// Byte of a 32-bit pixel that a colour mask selects; 3 for any mask other than a whole low byte.
int MaskByte(uint32_t mask) {
  switch (mask) {
    case 0xFFu: return 0;
    case 0xFF00u: return 1;
    case 0xFF0000u: return 2;
    default: return 3;
  }
}

}  // namespace

bool Display_ConvertPathSupported(ConvertPath path) {
  __builtin_cpu_init();
  switch (path) {
    case ConvertPath::Avx2: return __builtin_cpu_supports("avx2");
    case ConvertPath::Ssse3: return __builtin_cpu_supports("ssse3");
    case ConvertPath::Portable: break;
  }
  return true;
}

void Display_ConvertRow16(ConvertPath path, const uint8_t* indices, uint32_t* target, size_t count,
                          const uint32_t* palette) {
  RowFunction(path)(indices, target, count, SplitPalette(palette), palette);
}

bool Display_RefreshPixelCache(const PixelMemory& live, uint64_t* cache) {
  const std::atomic<uint64_t>* words = live.words();
  const size_t wordCount = live.sizeWords();
  size_t first = 0;
  // Blocks of words, each tested once and unrolled, so that an unchanged image costs little more
  // than its loads.
  for (; first + kCompareBlockWords <= wordCount; first += kCompareBlockWords) {
    uint64_t difference = 0;
#pragma GCC unroll 8
    for (size_t i = 0; i < kCompareBlockWords; ++i) {
      difference |= words[first + i].load(std::memory_order_relaxed) ^ cache[first + i];
    }
    if (difference != 0) break;
  }
  while (first < wordCount && words[first].load(std::memory_order_relaxed) == cache[first]) ++first;
  if (first == wordCount) return false;
  // The words before first are equal; the rest is taken as it stands now.
#pragma GCC unroll 8
  for (; first < wordCount; ++first) cache[first] = words[first].load(std::memory_order_relaxed);
  return true;
}

namespace {

// First target row of picture row y.
uint32_t* TargetRow(const PictureTarget& target, int y) {
  const auto row = static_cast<size_t>(target.offsetY + y * target.scale);
  return target.pixels + row * target.pitchPixels + static_cast<size_t>(target.offsetX);
}

}  // namespace

void Display_PlaceRow(const uint32_t* row, int width, int y, const PictureTarget& target) {
  uint32_t* line = TargetRow(target, y);
  if (target.scale == 1) {
    std::copy(row, row + width, line);
    return;
  }
  for (int x = 0; x < width; ++x) line[2 * x] = line[2 * x + 1] = row[x];
  std::memcpy(line + target.pitchPixels, line, static_cast<size_t>(width) * 2 * sizeof(uint32_t));
}

void Display_ConvertPicture(const uint8_t* indices, int width, int height, const uint32_t* palette,
                            bool sixteenColors, const PictureTarget& target) {
  static const ConvertRow16 convertRow16 = FastestRowFunction();
  const ChannelTables tables = SplitPalette(palette);
  const auto rowPixels = static_cast<size_t>(width);
  // At scale 1 each row is converted in place; doubling needs the plain row first.
  std::vector<uint32_t> plainRow(target.scale == 1 ? 0 : rowPixels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* source = indices + static_cast<size_t>(y) * rowPixels;
    uint32_t* row = target.scale == 1 ? TargetRow(target, y) : plainRow.data();
    if (sixteenColors) {
      convertRow16(source, row, rowPixels, tables, palette);
    } else {
      ConvertRowScalar256(source, row, rowPixels, palette);
    }
    if (target.scale != 1) Display_PlaceRow(row, width, y, target);
  }
}

void Display_MoveToSurfaceFormat(const uint32_t* staging, int width, int height, uint8_t* surfacePixels,
                                 size_t pitchBytes, uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  const int blueShift = 8 * MaskByte(blueMask);
  const int greenShift = 8 * MaskByte(greenMask);
  const int redShift = 8 * MaskByte(redMask);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(surfacePixels + static_cast<size_t>(y) * pitchBytes);
    const uint32_t* source = staging + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = source[x];
      line[x] = ((pixel & 0xFF) << blueShift) | (((pixel >> 8) & 0xFF) << greenShift) |
                (((pixel >> 16) & 0xFF) << redShift);
    }
  }
}
