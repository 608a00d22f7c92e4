// The choice of full-screen video modes for a picture, and the picture's scale in the chosen one.
#include <gtest/gtest.h>

#include "screen/display.h"

namespace {

// Checks two calculations against tables: which entries of a mode list suit a picture, and by what
// whole factor the picture is enlarged in a given mode. Each table row becomes a test of its own
// through ValuesIn, named after the row, so a failure points straight at its data.
struct ModeChoiceCase {
  const char* name;
  std::vector<VideoMode> modes;
  int pictureWidth, pictureHeight;
  // Indexes into modes, with -1 where no mode qualifies.
  int closest, closestFourByThree;
};

// The tie row fits a distance of extra width plus extra height: 800 x 600, 700 x 700 and 900 x 500
// each exceed 640 x 480 by 280 in sum, and the last one wins.
const ModeChoiceCase kCases[] = {
    {"NoModes", {}, 640, 480, -1, -1},
    {"ExactFit", {{1024, 768}, {640, 480}}, 640, 480, 1, 1},
    {"ClosestNotFourByThree", {{1280, 1024}, {800, 600}, {720, 480}}, 640, 480, 2, 1},
    {"TooSmallModesIgnored", {{640, 400}, {600, 800}, {800, 600}}, 640, 480, 2, 2},
    {"NarrowerThan640Ignored", {{512, 384}, {1024, 768}}, 256, 192, 1, 1},
    {"TieGoesToTheLaterMode", {{800, 600}, {700, 700}, {900, 500}}, 640, 480, 2, 0},
    {"FourByThreeTieGoesToTheLaterMode", {{800, 600}, {800, 600}}, 640, 480, 1, 1},
    {"SmallPictureIsDoubledFirst", {{640, 480}, {800, 600}}, 320, 240, 0, 0},
    {"DoubledPictureNeedsTheRoom", {{640, 400}, {800, 600}}, 320, 240, 1, 1},
    {"StartUpTextPage", {{640, 480}, {640, 400}}, 640, 400, 1, 0},
    {"NothingLargeEnough", {{640, 480}}, 800, 600, -1, -1},
    {"NoFourByThreeMode", {{1280, 720}, {1920, 1080}}, 640, 480, 0, -1},
};

class FullScreenModeChoice : public ::testing::TestWithParam<ModeChoiceCase> {};

TEST_P(FullScreenModeChoice, PicksTheNearestModes) {
  const ModeChoiceCase& c = GetParam();
  const FullScreenChoice choice = Display_ChooseFullScreenModes(c.modes, c.pictureWidth, c.pictureHeight);
  EXPECT_EQ(choice.closest, c.closest);
  EXPECT_EQ(choice.closestFourByThree, c.closestFourByThree);
}

// GoogleTest puts this into the test's name, so names must be unique within a table and hold only
// letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<ModeChoiceCase>& testCase) { return testCase.param.name; }

INSTANTIATE_TEST_SUITE_P(ModeLists, FullScreenModeChoice, ::testing::ValuesIn(kCases), CaseName);

struct ScaleCase {
  const char* name;
  int pictureWidth, pictureHeight;
  VideoMode mode;
  int scale;
};

// The smaller quotient decides: 1920 / 640 is 3 but 1080 / 480 is 2, so the scale is 2. The result
// stays within 1 to 8, even where the picture is larger than the mode.
const ScaleCase kScaleCases[] = {
    {"SameSize", 640, 480, {640, 480}, 1},
    {"JustShortOfTwice", 640, 480, {1279, 1080}, 1},
    {"FullHdHeightAllowsTwo", 640, 480, {1920, 1080}, 2},
    {"FourKAllowsFour", 640, 480, {3840, 2160}, 4},
    {"SmallPictureInTheSmallestMode", 320, 200, {640, 480}, 2},
    {"SmallPictureInFullHd", 320, 200, {1920, 1080}, 5},
    {"StartUpTextPageInFourK", 640, 400, {3840, 2160}, 5},
    {"NeverAboveEight", 80, 50, {7680, 4320}, 8},
    {"LargerThanTheModeStaysOne", 800, 600, {640, 480}, 1},
};

class FullScreenScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FullScreenScale, IsTheLargestWholeScaleThatFits) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(Display_FullScreenScale(c.pictureWidth, c.pictureHeight, c.mode), c.scale);
}

std::string ScaleCaseName(const ::testing::TestParamInfo<ScaleCase>& testCase) { return testCase.param.name; }

INSTANTIATE_TEST_SUITE_P(Modes, FullScreenScale, ::testing::ValuesIn(kScaleCases), ScaleCaseName);

}  // namespace
