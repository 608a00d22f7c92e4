// The search for changed words of the pixel cache, and the one-pass refresh and conversion on every path.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "screen/private/display_convert.h"

namespace {

// Builds a live image and an equal cache, makes chosen words differ, and checks that one refresh
// brings the cache level again. The search test takes its span from the search and copies it; the
// parameterised tests pass a known span straight to the combined refresh and conversion, so a path
// is judged apart from the search. Those tests run once for each conversion path and skip where
// the processor does not offer it. Surfaces start out filled with this value, so a pixel that
// still holds it was not drawn.
constexpr uint32_t kPadding = 0xDEADBEEF;

// A live image of random bytes (high nibbles set too, which must not count) and a cache equal to it.
struct Images {
  // Must stay declared before the cache, whose size is read from it during construction.
  PixelMemory live;
  std::vector<uint64_t> cache;

  explicit Images(size_t sizeBytes) : live(sizeBytes), cache(live.sizeWords()) {
    // The fixed seed gives the same bytes on every run, so a failing case can be repeated.
    std::mt19937_64 random(11);
    for (size_t word = 0; word < live.sizeWords(); ++word) live.setWord(word, random());
    for (size_t word = 0; word < cache.size(); ++word) cache[word] = live.word(word);
  }
  // Inverting all 64 bits makes the word differ whatever it held; a second call on the same word
  // would undo the change.
  void change(size_t word) { live.setWord(word, ~live.word(word)); }
  bool cacheMatches() const {
    for (size_t word = 0; word < cache.size(); ++word)
      if (cache[word] != live.word(word)) return false;
    return true;
  }
};

TEST(DisplayChangedWords, HoldEveryDifferenceWhereverItLies) {
  const size_t wordCount = Images(1000).live.sizeWords();  // 125: no whole number of compare blocks
  // The empty case must report no change. {3, 120} leaves equal words between two changed ones,
  // and the single span has to cover both.
  const std::vector<std::vector<size_t>> cases = {{},    {0},   {7},   {8},   {62},     {63},
                                                  {116}, {117}, {123}, {124}, {3, 120}, {40, 41, 90}};
  for (const std::vector<size_t>& changedWords : cases) {
    Images images(1000);
    for (size_t word : changedWords) images.change(word);
    const ChangedWords found = Display_FindChangedWords(images.live, images.cache.data());
    ASSERT_EQ(found.any(), !changedWords.empty()) << changedWords.size();
    // The end is exclusive: a change in word 124, the last, needs an end of 125, which equals the
    // word count.
    ASSERT_LE(found.end, wordCount);
    for (size_t word : changedWords) {
      EXPECT_LE(found.first, word);
      EXPECT_GT(found.end, word);
    }
    // Outside the span every word is equal: copying the span alone refreshes the cache.
    Display_CopyToCache(images.live, images.cache.data(), found);
    EXPECT_TRUE(images.cacheMatches());
  }
}

std::vector<uint32_t> Palette(bool uniformAlpha) {
  std::vector<uint32_t> palette(16);
  // The colour part peaks at 0xA6C5F3 for entry 15, so it never reaches the alpha byte. Without
  // uniform alpha, entry 3 gets alpha 0x30, which shows whether a path carries each entry's own
  // alpha.
  for (uint32_t i = 0; i < 16; ++i) palette[i] = (uniformAlpha ? 0xFF000000u : i << 28) | (i * 0x0A0B0Du + 0x102030u);
  return palette;
}

class RefreshAndConvertPaths : public ::testing::TestWithParam<ConvertPath> {};

TEST_P(RefreshAndConvertPaths, LeaveTheCacheEqualAndDrawEveryPixelThroughThePalette) {
  if (!Display_ConvertPathSupported(GetParam())) GTEST_SKIP() << "not offered by this processor";
  // The pitch counts pixels, not bytes. 131 leaves two spare columns left of the picture and one
  // right of it, and the surface adds a row above and one below.
  constexpr int kWidth = 128, kHeight = 10, kPitch = 131, kOffsetX = 2, kOffsetY = 1;
  constexpr size_t kWords = kWidth * kHeight / 8;
  struct Case {
    size_t first, end;  // changed words; the cache differs from live there only
  };
  // A row is 16 words, so {5, 17} crosses into the second row. The last span is empty: nothing
  // needs copying, yet the whole picture must still be drawn.
  const Case cases[] = {{0, kWords}, {0, 1}, {5, 17}, {31, 140}, {kWords - 1, kWords}, {kWords, kWords}};
  for (bool uniformAlpha : {true, false}) {
    const std::vector<uint32_t> palette = Palette(uniformAlpha);
    for (const Case& c : cases) {
      Images images(kWidth * kHeight);
      // Flips the lowest bit of each pixel, so a path that draws from the stale cache shows a
      // neighbouring palette entry and is counted as wrong.
      for (size_t word = c.first; word < c.end; ++word) images.cache[word] ^= 0x0101010101010101u;
      std::vector<uint32_t> surface(static_cast<size_t>(kPitch) * (kHeight + 2), kPadding);
      const PictureTarget target{surface.data(), kPitch, kOffsetX, kOffsetY, 1};
      ASSERT_TRUE(Display_RefreshAndConvert16(GetParam(), images.live, images.cache.data(), {c.first, c.end}, kWidth,
                                              kHeight, palette.data(), target));
      EXPECT_TRUE(images.cacheMatches()) << c.first << ".." << c.end;
      size_t wrong = 0, padding = 0;
      for (int y = 0; y < kHeight + 2; ++y) {
        for (int x = 0; x < kPitch; ++x) {
          const uint32_t shown = surface[static_cast<size_t>(y) * kPitch + x];
          const int pictureX = x - kOffsetX, pictureY = y - kOffsetY;
          if (pictureX < 0 || pictureX >= kWidth || pictureY < 0 || pictureY >= kHeight) {
            padding += shown != kPadding;
            continue;
          }
          const uint8_t index = images.live.byte(static_cast<size_t>(pictureY) * kWidth + pictureX);
          // Only the low four bits choose the colour: a byte of 0xF3 must show entry 3.
          wrong += shown != palette[index & 15];
        }
      }
      EXPECT_EQ(wrong, 0u) << c.first << ".." << c.end << (uniformAlpha ? " uniform alpha" : "");
      EXPECT_EQ(padding, 0u) << "wrote outside the picture";
    }
  }
}

TEST_P(RefreshAndConvertPaths, RefusePicturesNotOfWholeBlocksAndTouchNothing) {
  if (!Display_ConvertPathSupported(GetParam())) GTEST_SKIP() << "not offered by this processor";
  const std::vector<uint32_t> palette = Palette(true);
  Images images(36 * 4);  // 36 pixels a row: not a whole number of 8-pixel words
  std::vector<uint32_t> surface(36 * 4, kPadding);
  EXPECT_FALSE(Display_RefreshAndConvert16(GetParam(), images.live, images.cache.data(), {0, images.cache.size()}, 36,
                                           4, palette.data(), {surface.data(), 36, 0, 0, 1}));
  // 16 by 9 is again 144 pixels, so the image still has the size that the call states.
  EXPECT_FALSE(Display_RefreshAndConvert16(GetParam(), images.live, images.cache.data(), {0, images.cache.size()}, 16,
                                           9, palette.data(), {surface.data(), 36, 0, 0, 2}));
  EXPECT_EQ(std::count(surface.begin(), surface.end(), kPadding), 36 * 4);
}

// All paths are listed on every machine; the check at the top of each test decides at run time
// whether one is skipped.
INSTANTIATE_TEST_SUITE_P(Processor, RefreshAndConvertPaths,
                         ::testing::Values(ConvertPath::Portable, ConvertPath::Ssse3, ConvertPath::Avx,
                                           ConvertPath::Avx2));

}  // namespace
