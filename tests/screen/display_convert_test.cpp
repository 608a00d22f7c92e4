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

// Every scale, every length, and rows starting at every 4-byte step of a 32-byte store, which the wide
// paths meet in surfaces of any alignment: each pixel a block scale wide on scale rows, nothing written
// before, after or below them.
TEST_P(ConvertRowPaths, MatchTheLowNibbleLookupAtEveryScaleLengthAndStart) {
  if (!Display_ConvertPathSupported(GetParam())) GTEST_SKIP() << "not offered by this processor";
  constexpr uint32_t kPadding = 0xDEADBEEF;
  constexpr size_t kStarts = 8;
  std::mt19937 random(7);
  for (bool uniformAlpha : {true, false}) {
    const std::vector<uint32_t> palette = TestPalette(uniformAlpha);
    for (size_t scale = 1; scale <= 8; ++scale) {
      for (size_t count : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 100u, 640u}) {
        std::vector<uint8_t> indices(count);
        for (uint8_t& index : indices) index = static_cast<uint8_t>(random());  // high nibbles must not count
        const size_t widened = count * scale;
        for (size_t start = 0; start < kStarts; ++start) {
          const size_t pitch = start + widened + 3;
          std::vector<uint32_t> target(pitch * (scale + 1), kPadding);
          Display_ConvertRow16(GetParam(), indices.data(), count, palette.data(), target.data() + start,
                               static_cast<int>(scale), pitch);
          for (size_t i = 0; i < target.size(); ++i) {
            const size_t row = i / pitch;
            const size_t x = i % pitch;
            const bool inside = row < scale && x >= start && x < start + widened;
            const uint32_t want = inside ? palette[indices[(x - start) / scale] & 15] : kPadding;
            ASSERT_EQ(target[i], want) << count << " at scale " << scale << " from " << start << ", row " << row
                                       << " at " << x;
          }
        }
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

// A picture 40 wide (more than a block of every path) and 2 high at (2, 1) on a target with room around
// it, in 256 and in 16 colours: each pixel a block of scale x scale, nothing written outside the picture.
TEST_P(ConvertPictureScale, PlacesEachPixelAsABlockByPitchAndOffset) {
  constexpr int kWidth = 40;
  constexpr int kHeight = 2;
  const int scale = GetParam();
  const std::vector<uint32_t> palette = TestPalette();
  uint8_t indices[kWidth * kHeight];
  for (int i = 0; i < kWidth * kHeight; ++i) indices[i] = static_cast<uint8_t>(i * 7 % 16);
  const int pitch = kWidth * scale + 5;
  const int rows = kHeight * scale + 3;
  for (bool sixteenColors : {false, true}) {
    std::vector<uint32_t> surface(static_cast<size_t>(pitch * rows), 0);
    Display_ConvertPicture(indices, kWidth, kHeight, palette.data(), sixteenColors,
                           {surface.data(), static_cast<size_t>(pitch), 2, 1, scale});
    int wrong = 0;
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < pitch; ++x) {
        const int pictureX = x - 2;
        const int pictureY = y - 1;
        const bool inside = pictureX >= 0 && pictureX < kWidth * scale && pictureY >= 0 && pictureY < kHeight * scale;
        const uint32_t want = inside ? palette[indices[(pictureY / scale) * kWidth + pictureX / scale]] : 0;
        wrong += surface[static_cast<size_t>(y * pitch + x)] != want;
      }
    }
    EXPECT_EQ(wrong, 0) << (sixteenColors ? "16" : "256") << " colours";
  }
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
