// Change detection against the pixel cache, the copy of what changed into it, and the palette
// conversion through the conversion path that the build and the processor offer.
#include "screen/private/display_convert.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "screen/private/display_convert_paths.h"

using namespace display_convert;

namespace {

// One compare block is eight 64-bit words, 64 bytes; both ends of the search move by this much at
// a time.
constexpr size_t kCompareBlockWords = 8;

// Indexes with the whole byte, so the palette needs all 256 entries.
void ConvertRowScalar256(const uint8_t* indices, uint32_t* target, size_t count, const uint32_t* palette) {
  for (size_t x = 0; x < count; ++x) target[x] = palette[indices[x]];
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

void Display_ConvertRow16(ConvertPath path, const uint8_t* indices, size_t count, const uint32_t* palette,
                          uint32_t* target, int scale, size_t pitchPixels) {
  ConvertRowOf(path)(indices, target, count, scale, pitchPixels, SplitPalette(palette), palette);
}

// Gives a half-open range that holds every word found to differ, though it may hold equal words
// too, since the search stops at the first differing block from either end. With 32 words of which
// 10 and 13 changed, blocks 0-7 and 24-31 compare equal, block 8-15 differs, and the result is
// {10, 24}.
ChangedWords Display_FindChangedWords(const PixelMemory& live, const uint64_t* cache) {
  const std::atomic<uint64_t>* words = live.words();
  auto blockDiffers = [&](size_t first) {
    // Tested once per block and unrolled, so that an unchanged image costs little more than its loads.
    uint64_t difference = 0;
#pragma GCC unroll 8
    for (size_t i = 0; i < kCompareBlockWords; ++i) {
      // Exclusive-or gives zero only for equal words, and the or keeps a difference found anywhere
      // in the block.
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
    // Without this test the back block could reach below first. With 12 words, first is now 8 and
    // end would drop to 4, so the unsigned end - first would wrap to a huge count and the loop
    // would run on.
    if (end - first < kCompareBlockWords) break;
    if (blockDiffers(end - kCompareBlockWords)) {
      while (!wordDiffers(end - 1)) --end;
      return {first, end};
    }
    end -= kCompareBlockWords;
  }
  while (first < end && !wordDiffers(first)) ++first;
  // When nothing differs, first has reached end and the range is empty.
  return {first, first < end ? end : first};
}

void Display_TakeChangedRows(const PixelMemory& live, uint64_t* cache, ChangedWords changed, size_t rowWords,
                             std::vector<RowRun>& runs) {
  runs.clear();
  const std::atomic<uint64_t>* words = live.words();
  for (size_t row = changed.first / rowWords; row * rowWords < changed.end; ++row) {
    const size_t end = std::min((row + 1) * rowWords, live.sizeWords());
    // Each word read once; only one that differs is stored, so that an unchanged row costs its loads
    // alone and a changed one little more.
    bool differs = false;
#pragma GCC unroll 8
    for (size_t word = row * rowWords; word < end; ++word) {
      const uint64_t value = words[word].load(std::memory_order_relaxed);
      if (value == cache[word]) continue;
      cache[word] = value;
      differs = true;
    }
    if (!differs) continue;
    const int rowNumber = static_cast<int>(row);
    if (!runs.empty() && runs.back().first + runs.back().count == rowNumber)
      ++runs.back().count;
    else
      runs.push_back({rowNumber, 1});
  }
}

void Display_CopyToCache(const PixelMemory& live, uint64_t* cache, ChangedWords words) {
  const std::atomic<uint64_t>* liveWords = live.words();
#pragma GCC unroll 8
  for (size_t word = words.first; word < words.end; ++word)
    cache[word] = liveWords[word].load(std::memory_order_relaxed);
}

void Display_WidenRow(ConvertPath path, const uint32_t* row, size_t count, int scale, uint32_t* target) {
  WidenRowOf(path)(row, count, scale, target);
}

// Each of the scale rows is widened from the row, which stays in the cache: stores alone, at the pace
// of a memset, where copying the first widened row to the others would read it back as well.
void Display_PlaceRow(const uint32_t* row, int width, int y, const PictureTarget& target) {
  uint32_t* line = TargetRow(target, y);
  const auto count = static_cast<size_t>(width);
  const WidenRowFunction widen = WidenRowOf(Display_FastestConvertPath());
  for (int copy = 0; copy < target.scale; ++copy) {
    widen(row, count, target.scale, line + static_cast<size_t>(copy) * target.pitchPixels);
  }
}

void Display_ConvertPicture(const uint8_t* indices, int width, int height, const uint32_t* palette, bool sixteenColors,
                            const PictureTarget& target) {
  const ConvertRowFunction convertRow16 = ConvertRowOf(Display_FastestConvertPath());
  const ChannelTables tables = SplitPalette(palette);
  const auto rowPixels = static_cast<size_t>(width);
  // 256 colours: a larger scale widens the converted row.
  std::vector<uint32_t> plainRow(sixteenColors || target.scale == 1 ? 0 : rowPixels);
  for (int y = 0; y < height; ++y) {
    const uint8_t* source = indices + static_cast<size_t>(y) * rowPixels;
    if (sixteenColors) {
      convertRow16(source, TargetRow(target, y), rowPixels, target.scale, target.pitchPixels, tables, palette);
    } else if (target.scale == 1) {
      ConvertRowScalar256(source, TargetRow(target, y), rowPixels, palette);
    } else {
      ConvertRowScalar256(source, plainRow.data(), rowPixels, palette);
      Display_PlaceRow(plainRow.data(), width, y, target);
    }
  }
}

void Display_MoveToSurfaceFormat(const uint32_t* staging, int width, int height, uint8_t* surfacePixels,
                                 size_t pitchBytes, uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  const int blueShift = 8 * MaskByte(blueMask);
  const int greenShift = 8 * MaskByte(greenMask);
  const int redShift = 8 * MaskByte(redMask);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(surfacePixels + static_cast<size_t>(y) * pitchBytes);
    // Staging rows are packed at exactly width pixels, while surface rows advance by a pitch in
    // bytes that may include padding.
    const uint32_t* source = staging + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = source[x];
      // With red at mask 0xFF and blue at 0xFF0000, the pixel 0x112233 becomes 0x332211.
      line[x] =
          ((pixel & 0xFF) << blueShift) | (((pixel >> 8) & 0xFF) << greenShift) | (((pixel >> 16) & 0xFF) << redShift);
    }
  }
}
