// The search for changed words and rows of the pixel cache, and the copy into it.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "screen/private/display_convert.h"

namespace {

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

// Rows of four words: the runs are the rows in which a word differs, however wide the span searched,
// and taking them alone leaves the cache equal to the image.
TEST(DisplayChangedRows, AreTheRunsOfRowsInWhichAWordDiffers) {
  constexpr size_t kRowWords = 4;
  struct Case {
    std::vector<size_t> changedWords;
    ChangedWords span;
    std::vector<std::pair<int, int>> runs;  // first row, count
  };
  const Case cases[] = {
      {{}, {0, 0}, {}},
      {{}, {0, 40}, {}},
      {{0}, {0, 1}, {{0, 1}}},
      {{3, 4}, {3, 5}, {{0, 2}}},
      {{5, 30}, {5, 31}, {{1, 1}, {7, 1}}},
      {{8, 13, 15, 16}, {8, 17}, {{2, 3}}},
      {{21}, {0, 40}, {{5, 1}}},
      {{39}, {39, 40}, {{9, 1}}},
  };
  for (const Case& c : cases) {
    Images images(40 * 8);
    for (size_t word : c.changedWords) images.change(word);
    std::vector<RowRun> runs = {{99, 1}};  // left from an earlier presentation
    Display_TakeChangedRows(images.live, images.cache.data(), c.span, kRowWords, runs);
    std::vector<std::pair<int, int>> found;
    for (const RowRun& run : runs) found.emplace_back(run.first, run.count);
    EXPECT_EQ(found, c.runs) << c.span.first << ".." << c.span.end;
    EXPECT_TRUE(images.cacheMatches()) << c.span.first << ".." << c.span.end;
  }
}

}  // namespace
