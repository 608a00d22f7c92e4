// The display's row conversions and widenings on every processor path, whole pictures placed on a target at every
// scale, and the surface format move.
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

class WidenRowPaths : public ::testing::TestWithParam<ConvertPath> {};

// Every scale, and lengths around each path's block of four or eight pixels.
TEST_P(WidenRowPaths, WriteEachPixelScaleTimesAndNothingElse) {
  if (!Display_ConvertPathSupported(GetParam())) GTEST_SKIP() << "not offered by this processor";
  constexpr uint32_t kPadding = 0xDEADBEEF;
  std::mt19937 random(5);
  for (int scale = 1; scale <= 8; ++scale) {
    for (size_t count : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 17u, 640u}) {
      std::vector<uint32_t> row(count);
      for (uint32_t& pixel : row) pixel = static_cast<uint32_t>(random());
      const size_t widened = count * static_cast<size_t>(scale);
      std::vector<uint32_t> target(widened + 1, kPadding);
      Display_WidenRow(GetParam(), row.data(), count, scale, target.data());
      for (size_t x = 0; x < widened; ++x) {
        ASSERT_EQ(target[x], row[x / static_cast<size_t>(scale)]) << count << " at scale " << scale << ", at " << x;
      }
      EXPECT_EQ(target[widened], kPadding) << "wrote past the row of " << count << " at scale " << scale;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Processor, WidenRowPaths,
                         ::testing::Values(ConvertPath::Portable, ConvertPath::Ssse3, ConvertPath::Avx,
                                           ConvertPath::Avx2));

class ConvertPictureScale : public ::testing::TestWithParam<int> {};

// A picture 3 wide and 2 high at (2, 1) on a target with room around it: each pixel a block of scale x scale,
// nothing written outside the picture.
TEST_P(ConvertPictureScale, PlacesEachPixelAsABlockByPitchAndOffset) {
  const int scale = GetParam();
  const std::vector<uint32_t> palette = TestPalette();
  const uint8_t indices[2 * 3] = {1, 2, 3, 4, 5, 6};
  const int pitch = 3 * scale + 5;
  const int rows = 2 * scale + 3;
  std::vector<uint32_t> surface(static_cast<size_t>(pitch * rows), 0);
  Display_ConvertPicture(indices, 3, 2, palette.data(), false,
                         {surface.data(), static_cast<size_t>(pitch), 2, 1, scale});
  int wrong = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < pitch; ++x) {
      const int pictureX = x - 2;
      const int pictureY = y - 1;
      const bool inside = pictureX >= 0 && pictureX < 3 * scale && pictureY >= 0 && pictureY < 2 * scale;
      const uint32_t want = inside ? palette[indices[(pictureY / scale) * 3 + pictureX / scale]] : 0;
      wrong += surface[static_cast<size_t>(y * pitch + x)] != want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ConvertPictureScale, ::testing::Values(1, 2, 3, 8));

TEST(DisplaySurfaceFormat, MovesEachColourToTheByteItsMaskNames) {
  const uint32_t staging[2] = {0xFFAABBCC, 0xFF010203};  // red AA, green BB, blue CC
  uint32_t surface[4] = {};                              // two rows of one padding pixel each
  Display_MoveToSurfaceFormat(staging, 1, 2, reinterpret_cast<uint8_t*>(surface), 8, 0xFF, 0xFF00, 0xFF0000);
  EXPECT_EQ(surface[0], 0x00CCBBAAu);
  EXPECT_EQ(surface[2], 0x00030201u);
  EXPECT_EQ(surface[1], 0u);
}

}  // namespace
