// The line input's screen copies: made, copied, released; without memory, critical error 516 or 517.
//
// This test program links its own storage for image copies in place of the product's
// (screen/image_copy_memory.cpp), so that a chosen allocation can fail.
#include <new>

#include "core/statement_check.h"
#include "input/line_input_fixture.h"

namespace {

// Counts the allocations of each kind; the one numbered failingCall (from 1) fails. 0: none fails.
struct AllocationFailure {
  // The counters are raised before they are compared, so the first call is number 1 and a 0 here
  // can never match.
  int failingPixelsCall = 0;
  int failingPaletteCall = 0;
  int pixelsCalls = 0;
  int paletteCalls = 0;
};
// Shared by both allocation functions below. The counts run on until a test assigns the whole
// struct again.
AllocationFailure allocationFailure;

}  // namespace

// Stands outside the unnamed namespace because the linker must find it under the product's own
// name and signature. A null result is how it reports that memory ran out.
PixelMemory* Image_NewPixels(size_t sizeBytes) {
  if (++allocationFailure.pixelsCalls == allocationFailure.failingPixelsCall) return nullptr;
  return new PixelMemory(sizeBytes);
}

Palette* Image_NewPalette() {
  if (++allocationFailure.paletteCalls == allocationFailure.failingPaletteCall) return nullptr;
  return new Palette();
}

namespace {

// Input_Line makes two copies, each with pixels and a palette: call 1 of either kind belongs to
// the snapshot and call 2 to the work copy. The box shows error 516 as #16 and 517 as #17.
struct CopyFailureCase {
  const char* name;
  int failingPixelsCall;
  int failingPaletteCall;
  const char* boxPattern;
};

class LineInputWithoutMemory : public LineInputTest, public ::testing::WithParamInterface<CopyFailureCase> {};

TEST_P(LineInputWithoutMemory, EndsWithTheOutOfMemoryBoxAndStatus1) {
  // This style runs the test again in a new process instead of going on from a fork, which suits a
  // program that uses threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CopyFailureCase& c = GetParam();
  UseTextVariable();
  const auto typeWithoutMemory = [&c] {
    // Set right before the input starts, so that allocations made while the screen was set up are
    // not counted.
    allocationFailure = {c.failingPixelsCall, c.failingPaletteCall, 0, 0};
    Input_Line(1, 1);
  };
  EXPECT_EXIT(typeWithoutMemory(), ::testing::ExitedWithCode(1), c.boxPattern);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, LineInputWithoutMemory,
    ::testing::Values(CopyFailureCase{"SnapshotPixels", 1, 0, "\\[Critical Error #16\\|Out of memory\\]"},
                      CopyFailureCase{"SnapshotPalette", 0, 1, "\\[Critical Error #16\\|Out of memory\\]"},
                      CopyFailureCase{"WorkCopyPixels", 2, 0, "\\[Critical Error #17\\|Out of memory\\]"},
                      CopyFailureCase{"WorkCopyPalette", 0, 2, "\\[Critical Error #17\\|Out of memory\\]"}),
    [](const ::testing::TestParamInfo<CopyFailureCase>& testCase) { return std::string(testCase.param.name); });

// The storage of this program fails only on demand: with no failure chosen the copies are made.
TEST(ImageCopy, CopiesWritePageWithPixelsAndPaletteOfItsOwn) {
  TestRuntime_Reset();
  allocationFailure = {};
  writePage->pixels->setByte(1234, 9);
  const int copyNumber = Image_Copy();
  ASSERT_NE(copyNumber, kNoImage);
  ScreenImage& copy = *Image_Get(copyNumber);
  EXPECT_NE(copy.pixels, writePage->pixels);
  EXPECT_NE(copy.palette, writePage->palette);
  EXPECT_EQ(copy.pixels->byte(1234), 9);
  EXPECT_EQ(copy.palette->get(15), writePage->palette->get(15));
  // Both flags mark the storage as the copy's own, to be freed with it.
  EXPECT_EQ(copy.flags, uint32_t{FreePixels | FreePalette});
  EXPECT_EQ(copy.textRow, writePage->textRow);

  copy.pixels->setByte(1234, 3);
  EXPECT_EQ(writePage->pixels->byte(1234), 9);
  // The source comes first and the target second: the page held 9 until here and now takes the 3
  // written to the copy.
  Image_CopyPixels(copy, *writePage);
  EXPECT_EQ(writePage->pixels->byte(1234), 3);
  Image_Release(copyNumber);
  EXPECT_EQ(Image_Get(copyNumber), nullptr);
}

TEST(ImageCopy, RefusesToCopyPixelsBetweenImagesOfAnotherShape) {
  TestRuntime_Reset();
  const int copyNumber = Image_Copy();
  ScreenImage& copy = *Image_Get(copyNumber);
  // Only one property differs at a time: first the colour mask, 7 against 15, then the height,
  // 479. The error is cleared in between, or the second check could pass on the first one's error.
  copy.colorMask = 7;
  Image_CopyPixels(*writePage, copy);
  EXPECT_EQ(pendingError.load(), 5);
  pendingError.store(0);
  copy.colorMask = 15;
  copy.height = 479;
  Image_CopyPixels(copy, *writePage);
  EXPECT_EQ(pendingError.load(), 5);
  pendingError.store(0);
  Image_Release(copyNumber);
}

TEST(ImageCopy, ReleaseKeepsThePagesOfTheScreen) {
  TestRuntime_Reset();
  // A page's number is accepted, but the image must still be in the table afterwards, as the
  // screen goes on using it.
  const int pageNumber = pageList.at(0);
  Image_Release(pageNumber);
  EXPECT_NE(Image_Get(pageNumber), nullptr);
}

TEST(ImageCopy, MakesNothingWhileAnErrorIsPending) {
  TestRuntime_Reset();
  pendingError.store(5);
  EXPECT_EQ(Image_Copy(), kNoImage);
  pendingError.store(0);
}

}  // namespace
