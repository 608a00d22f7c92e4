// Change detection against the pixel cache and the palette conversion, with the shuffle
// instructions that the processor offers chosen at run time.
#include "screen/private/display_convert.h"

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
  bool uniformAlpha;  // all sixteen share one alpha byte, which then needs no lookup
};

ChannelTables SplitPalette(const uint32_t* palette) {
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

void ConvertRowScalar16(const uint8_t* indices, uint32_t* target, size_t count, const uint32_t* palette) {
  for (size_t x = 0; x < count; ++x) target[x] = palette[indices[x] & 15];
}

void ConvertRowScalar256(const uint8_t* indices, uint32_t* target, size_t count, const uint32_t* palette) {
  for (size_t x = 0; x < count; ++x) target[x] = palette[indices[x]];
}

// Blocks of pixels converted at once, one kind per path. Each looks up the blue, green, red and
// (unless uniform) alpha bytes of its pixels with byte shuffles, then interleaves them into
// stores of kStoreBytes.
struct PortableBlock {
  static constexpr size_t kWords = 1;
  static constexpr size_t kStoreBytes = sizeof(uint32_t);
  const uint32_t* palette;
  void convert(const uint8_t* indices, uint32_t* target) const { ConvertRowScalar16(indices, target, 8, palette); }
};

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

// A store that straddles two cache lines costs about two, and a window surface need not start on a
// store's width (a 32-byte store into a surface from malloc straddles every other time). A row that
// does not start on it has its first block converted with unaligned stores and the rest from its
// first aligned pixel on; the last block ends on the row's end. The overlaps get the same pixels twice.
// alongside() runs once a block.
template <class Block, class Alongside>
void ConvertRowWith(const Block& block, const uint8_t* indices, uint32_t* target, size_t count, const uint32_t* palette,
                    Alongside&& alongside) {
  constexpr size_t kPixels = Block::kWords * 8;
  if (count < kPixels) {
    ConvertRowScalar16(indices, target, count, palette);
    return;
  }
  auto convert = [&](size_t x) {
    alongside();
    block.convert(indices + x, target + x);
  };
  const size_t misalignedBytes = reinterpret_cast<uintptr_t>(target) % Block::kStoreBytes;
  size_t x = misalignedBytes == 0 ? 0 : (Block::kStoreBytes - misalignedBytes) / sizeof(uint32_t);
  if (x != 0) convert(0);
  for (; x + kPixels <= count; x += kPixels) convert(x);
  if (x < count) convert(count - kPixels);
}

template <class Block>
void ConvertRowWith(const Block& block, const uint8_t* indices, uint32_t* target, size_t count,
                    const uint32_t* palette) {
  ConvertRowWith(block, indices, target, count, palette, [] {});
}

// A picture whose cache is refreshed as it is converted.
struct Snapshot {
  const std::atomic<uint64_t>* live;
  uint64_t* cache;
  ChangedWords changed;
  size_t rowWords;
  int height;
};

uint32_t* TargetRow(const PictureTarget& target, int y) {
  const auto row = static_cast<size_t>(target.offsetY + y * target.scale);
  return target.pixels + row * target.pitchPixels + static_cast<size_t>(target.offsetX);
}

// Copies the changed words from the live image into the cache, in order, a block's words at a time.
template <size_t Words>
class CacheCopy {
 public:
  explicit CacheCopy(const Snapshot& snapshot)
      : live(snapshot.live), cache(snapshot.cache), next(snapshot.changed.first), end(snapshot.changed.end) {}

  size_t copiedEnd() const { return next; }

  void advance() {
    if (next + Words <= end) {
#pragma GCC unroll 4
      for (size_t i = 0; i < Words; ++i) cache[next + i] = live[next + i].load(std::memory_order_relaxed);
      next += Words;
      return;
    }
    for (; next < end; ++next) cache[next] = live[next].load(std::memory_order_relaxed);
  }

 private:
  const std::atomic<uint64_t>* live;
  uint64_t* cache;
  size_t next;
  size_t end;
};

// The copy starts kCopyLeadWords ahead and takes one block's words for each block converted, which
// moves the conversion on by at most as many; so the conversion reads each block back from the cache
// well after its words were stored rather than from stores still in flight.
constexpr size_t kCopyLeadWords = 16;

template <class Block>
void RefreshAndConvertWith(const Block& block, const uint32_t* palette, const Snapshot& snapshot,
                           const PictureTarget& target) {
  CacheCopy<Block::kWords> copy(snapshot);
  const size_t leadEnd = std::min(snapshot.changed.first + kCopyLeadWords, snapshot.changed.end);
  while (copy.copiedEnd() < leadEnd) copy.advance();
  // Locals, since the stores into the cache might otherwise alias the snapshot's fields.
  const uint64_t* const cache = snapshot.cache;
  const size_t rowWords = snapshot.rowWords;
  for (int y = 0; y < snapshot.height; ++y) {
    ConvertRowWith(block, reinterpret_cast<const uint8_t*>(cache + static_cast<size_t>(y) * rowWords),
                   TargetRow(target, y), rowWords * 8, palette, [&] { copy.advance(); });
  }
}

// A path made of blocks, with or without the alpha lookup as the palette needs.
template <template <bool> class Block>
void ConvertRowBlocks(const uint8_t* indices, uint32_t* target, size_t count, const ChannelTables& tables,
                      const uint32_t* palette) {
  if (tables.uniformAlpha)
    ConvertRowWith(Block<true>(tables), indices, target, count, palette);
  else
    ConvertRowWith(Block<false>(tables), indices, target, count, palette);
}

template <template <bool> class Block>
void RefreshAndConvertBlocks(const ChannelTables& tables, const uint32_t* palette, const Snapshot& snapshot,
                             const PictureTarget& target) {
  if (tables.uniformAlpha)
    RefreshAndConvertWith(Block<true>(tables), palette, snapshot, target);
  else
    RefreshAndConvertWith(Block<false>(tables), palette, snapshot, target);
}

// Each path's entries; flatten puts the blocks' instructions inline, in the path's encoding.
void ConvertRowPortable(const uint8_t* indices, uint32_t* target, size_t count, const ChannelTables&,
                        const uint32_t* palette) {
  ConvertRowScalar16(indices, target, count, palette);
}

void RefreshAndConvertPortable(const ChannelTables&, const uint32_t* palette, const Snapshot& snapshot,
                               const PictureTarget& target) {
  RefreshAndConvertWith(PortableBlock{palette}, palette, snapshot, target);
}

[[gnu::target("ssse3"), gnu::flatten]] void ConvertRowSsse3(const uint8_t* indices, uint32_t* target, size_t count,
                                                            const ChannelTables& tables, const uint32_t* palette) {
  ConvertRowBlocks<Block128>(indices, target, count, tables, palette);
}

[[gnu::target("ssse3"), gnu::flatten]] void RefreshAndConvertSsse3(const ChannelTables& tables, const uint32_t* palette,
                                                                   const Snapshot& snapshot,
                                                                   const PictureTarget& target) {
  RefreshAndConvertBlocks<Block128>(tables, palette, snapshot, target);
}

[[gnu::target("avx"), gnu::flatten]] void ConvertRowAvx(const uint8_t* indices, uint32_t* target, size_t count,
                                                        const ChannelTables& tables, const uint32_t* palette) {
  ConvertRowBlocks<Block128>(indices, target, count, tables, palette);
}

[[gnu::target("avx"), gnu::flatten]] void RefreshAndConvertAvx(const ChannelTables& tables, const uint32_t* palette,
                                                               const Snapshot& snapshot, const PictureTarget& target) {
  RefreshAndConvertBlocks<Block128>(tables, palette, snapshot, target);
}

[[gnu::target("avx2"), gnu::flatten]] void ConvertRowAvx2(const uint8_t* indices, uint32_t* target, size_t count,
                                                          const ChannelTables& tables, const uint32_t* palette) {
  ConvertRowBlocks<Block256>(indices, target, count, tables, palette);
}

[[gnu::target("avx2"), gnu::flatten]] void RefreshAndConvertAvx2(const ChannelTables& tables, const uint32_t* palette,
                                                                 const Snapshot& snapshot,
                                                                 const PictureTarget& target) {
  RefreshAndConvertBlocks<Block256>(tables, palette, snapshot, target);
}

struct PathFunctions {
  void (*convertRow)(const uint8_t*, uint32_t*, size_t, const ChannelTables&, const uint32_t*);
  void (*refreshAndConvert)(const ChannelTables&, const uint32_t*, const Snapshot&, const PictureTarget&);
  size_t blockWords;
};

PathFunctions FunctionsOf(ConvertPath path) {
  switch (path) {
    case ConvertPath::Avx2: return {ConvertRowAvx2, RefreshAndConvertAvx2, 4};
    case ConvertPath::Avx: return {ConvertRowAvx, RefreshAndConvertAvx, 2};
    case ConvertPath::Ssse3: return {ConvertRowSsse3, RefreshAndConvertSsse3, 2};
    case ConvertPath::Portable: break;
  }
  return {ConvertRowPortable, RefreshAndConvertPortable, 1};
}

}  // namespace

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

namespace {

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
    case ConvertPath::Avx: return __builtin_cpu_supports("avx");
    case ConvertPath::Ssse3: return __builtin_cpu_supports("ssse3");
    case ConvertPath::Portable: break;
  }
  return true;
}

void Display_ConvertRow16(ConvertPath path, const uint8_t* indices, uint32_t* target, size_t count,
                          const uint32_t* palette) {
  FunctionsOf(path).convertRow(indices, target, count, SplitPalette(palette), palette);
}

ChangedWords Display_FindChangedWords(const PixelMemory& live, const uint64_t* cache) {
  const std::atomic<uint64_t>* words = live.words();
  auto blockDiffers = [&](size_t first) {
    // Tested once per block and unrolled, so that an unchanged image costs little more than its loads.
    uint64_t difference = 0;
#pragma GCC unroll 8
    for (size_t i = 0; i < kCompareBlockWords; ++i) {
      difference |= words[first + i].load(std::memory_order_relaxed) ^ cache[first + i];
    }
    return difference != 0;
  };
  auto wordDiffers = [&](size_t word) { return words[word].load(std::memory_order_relaxed) != cache[word]; };
  size_t first = 0;
  size_t end = live.sizeWords();
  // One block from the front, one from the back, until either differs or they meet.
  while (end - first >= kCompareBlockWords) {
    if (blockDiffers(first)) {
      while (!wordDiffers(first)) ++first;
      return {first, end};
    }
    first += kCompareBlockWords;
    if (end - first < kCompareBlockWords) break;
    if (blockDiffers(end - kCompareBlockWords)) {
      while (!wordDiffers(end - 1)) --end;
      return {first, end};
    }
    end -= kCompareBlockWords;
  }
  while (first < end && !wordDiffers(first)) ++first;
  return {first, first < end ? end : first};
}

void Display_CopyToCache(const PixelMemory& live, uint64_t* cache, ChangedWords changed) {
  const std::atomic<uint64_t>* words = live.words();
#pragma GCC unroll 8
  for (size_t word = changed.first; word < changed.end; ++word) {
    cache[word] = words[word].load(std::memory_order_relaxed);
  }
}

bool Display_RefreshPixelCache(const PixelMemory& live, uint64_t* cache) {
  const ChangedWords changed = Display_FindChangedWords(live, cache);
  // The words outside are equal; the changed ones are taken as they stand now.
  Display_CopyToCache(live, cache, changed);
  return changed.any();
}

bool Display_RefreshAndConvert16(ConvertPath path, const PixelMemory& live, uint64_t* cache, ChangedWords changed,
                                 int width, int height, const uint32_t* palette, const PictureTarget& target) {
  const PathFunctions functions = FunctionsOf(path);
  const auto rowPixels = static_cast<size_t>(width);
  if (target.scale != 1 || width <= 0 || height <= 0 || rowPixels % (functions.blockWords * 8) != 0 ||
      rowPixels * static_cast<size_t>(height) != live.sizeBytes()) {
    return false;
  }
  const Snapshot snapshot{live.words(), cache, changed, rowPixels / 8, height};
  functions.refreshAndConvert(SplitPalette(palette), palette, snapshot, target);
  return true;
}

void Display_PlaceRow(const uint32_t* row, int width, int y, const PictureTarget& target) {
  uint32_t* line = TargetRow(target, y);
  if (target.scale == 1) {
    std::copy(row, row + width, line);
    return;
  }
  for (int x = 0; x < width; ++x) line[2 * x] = line[2 * x + 1] = row[x];
  std::memcpy(line + target.pitchPixels, line, static_cast<size_t>(width) * 2 * sizeof(uint32_t));
}

void Display_ConvertPicture(const uint8_t* indices, int width, int height, const uint32_t* palette, bool sixteenColors,
                            const PictureTarget& target) {
  const auto convertRow16 = FunctionsOf(Display_FastestConvertPath()).convertRow;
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
      line[x] =
          ((pixel & 0xFF) << blueShift) | (((pixel >> 8) & 0xFF) << greenShift) | (((pixel >> 16) & 0xFF) << redShift);
    }
  }
}
