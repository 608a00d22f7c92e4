// The display's row conversions on every processor path, whole pictures placed on a target, and the surface format
// move.
#include "screen/private/display_convert.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// With uniformAlpha every entry is opaque; otherwise each has an alpha of its own, which the shuffle
// paths then look up as they do the colours.
std::vector<uint32_t> TestPalette(bool uniformAlpha = true) {
  std::vector<uint32_t> palette(256);
  for (uint32_t i = 0; i < 256; ++i) palette[i] = (uniformAlpha ? 0xFF000000u : i << 28) | (i * 0x010203u + 0x405060u);
  return palette;
}

class ConvertRowPaths : public ::testing::TestWithParam<ConvertPath> {};

// Every length, and rows starting at every 4-byte step of a 32-byte store, which the wide paths
// meet in surfaces of any alignment.
TEST_P(ConvertRowPaths, MatchTheLowNibbleLookupForEveryLengthAndStart) {
  if (!Display_ConvertPathSupported(GetParam())) GTEST_SKIP() << "not offered by this processor";
  constexpr uint32_t kPadding = 0xDEADBEEF;
  constexpr size_t kStarts = 8;
  std::mt19937 random(7);
  for (bool uniformAlpha : {true, false}) {
    const std::vector<uint32_t> palette = TestPalette(uniformAlpha);
    for (size_t count : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 100u, 640u}) {
      std::vector<uint8_t> indices(count);
      for (uint8_t& index : indices) index = static_cast<uint8_t>(random());  // high nibbles must not count
      for (size_t start = 0; start < kStarts; ++start) {
        std::vector<uint32_t> converted(start + count + 1, kPadding);
        Display_ConvertRow16(GetParam(), indices.data(), converted.data() + start, count, palette.data());
        for (size_t x = 0; x < start; ++x) ASSERT_EQ(converted[x], kPadding) << "wrote before the row at " << start;
        for (size_t x = 0; x < count; ++x) {
          ASSERT_EQ(converted[start + x], palette[indices[x] & 15]) << count << " from " << start << " at " << x;
        }
        EXPECT_EQ(converted[start + count], kPadding) << "wrote past the row of " << count << " from " << start;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Processor, ConvertRowPaths,
                         ::testing::Values(ConvertPath::Portable, ConvertPath::Ssse3, ConvertPath::Avx,
                                           ConvertPath::Avx2));

TEST(DisplayConvertPicture, PlacesRowsByPitchAndOffsetAndDoubles) {
  const std::vector<uint32_t> palette = TestPalette();
  const uint8_t indices[2 * 3] = {1, 2, 3, 4, 5, 6};  // 3 wide, 2 high
  std::vector<uint32_t> surface(10 * 8, 0);
  Display_ConvertPicture(indices, 3, 2, palette.data(), false, {surface.data(), 10, 2, 1, 2});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(surface[static_cast<size_t>(1 + y) * 10 + 2 + x], palette[indices[(y / 2) * 3 + x / 2]])
          << x << "," << y;
    }
  }
  EXPECT_EQ(surface[1 * 10 + 1], 0u);
  EXPECT_EQ(surface[1 * 10 + 8], 0u);
  EXPECT_EQ(surface[5 * 10 + 2], 0u);
}

TEST(DisplaySurfaceFormat, MovesEachColourToTheByteItsMaskNames) {
  const uint32_t staging[2] = {0xFFAABBCC, 0xFF010203};  // red AA, green BB, blue CC
  uint32_t surface[4] = {};                              // two rows of one padding pixel each
  Display_MoveToSurfaceFormat(staging, 1, 2, reinterpret_cast<uint8_t*>(surface), 8, 0xFF, 0xFF00, 0xFF0000);
  EXPECT_EQ(surface[0], 0x00CCBBAAu);
  EXPECT_EQ(surface[2], 0x00030201u);
  EXPECT_EQ(surface[1], 0u);
}

}  // namespace
