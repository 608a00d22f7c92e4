// The conversion's paths as the build's conversion files share them: the palette split by byte, the
// portable block, and the row and picture loops that every path's blocks run in. A build for a processor
// with byte shuffles adds their paths (display_convert_x86.cpp); any other build has the portable path
// alone (display_convert_portable.cpp).
#pragma once

#include <algorithm>
#include <atomic>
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

// Blocks of pixels converted at once, one kind per path. The shuffle paths look up the blue, green,
// red and (unless uniform) alpha bytes of their pixels with byte shuffles, then interleave them into
// stores of kStoreBytes; the portable block looks each pixel up alone.
struct PortableBlock {
  static constexpr size_t kWords = 1;
  static constexpr size_t kStoreBytes = sizeof(uint32_t);
  const uint32_t* palette;
  void convert(const uint8_t* indices, uint32_t* target) const { ConvertRowScalar16(indices, target, 8, palette); }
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

inline uint32_t* TargetRow(const PictureTarget& target, int y) {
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

// The portable path's entries.
inline void ConvertRowPortable(const uint8_t* indices, uint32_t* target, size_t count, const ChannelTables&,
                               const uint32_t* palette) {
  ConvertRowScalar16(indices, target, count, palette);
}

inline void RefreshAndConvertPortable(const ChannelTables&, const uint32_t* palette, const Snapshot& snapshot,
                                      const PictureTarget& target) {
  RefreshAndConvertWith(PortableBlock{palette}, palette, snapshot, target);
}

// A path's two entries, and the number of 64-bit words its blocks convert at once.
struct PathFunctions {
  void (*convertRow)(const uint8_t*, uint32_t*, size_t, const ChannelTables&, const uint32_t*);
  void (*refreshAndConvert)(const ChannelTables&, const uint32_t*, const Snapshot&, const PictureTarget&);
  size_t blockWords;
};

// The entries of a path; defined by the build's conversion file.
PathFunctions FunctionsOf(ConvertPath path);

}  // namespace display_convert
