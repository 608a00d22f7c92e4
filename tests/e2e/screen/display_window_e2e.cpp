// The screen image as the window shows it in a real X server: every pixel through the palette, a palette
// change followed, and Alt+Enter switching to full screen and back.
#include <gtest/gtest.h>

#include <optional>

#include "harness/xserver_harness.h"

namespace {

using namespace std::chrono_literals;

// The sixteen colours of a mode 12 page, as 0xRRGGBB.
constexpr uint32_t kStandardColors[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                          0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                          0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr uint32_t kChangedColorOne = 0x123456;

// What the probe draws: sixteen bands 40 pixels wide, running backwards in the lower half, and a
// white pixel at (1, 1).
int PatternColor(int x, int y) {
  if (x == 1 && y == 1) return 15;
  return y < 240 ? x / 40 : 15 - x / 40;
}

class DisplayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    run.emplace(DISPLAY_PATTERN_PROBE, std::vector<std::string>{}, x.environment({"SDL_AUDIODRIVER=dummy"}));
    window = x.findWindow("Untitled", 10s);
    ASSERT_TRUE(window) << run->stderrText();
    ASSERT_TRUE(x.focus(*window));
  }

  void TearDown() override {
    if (run->isRunning() && x.closeWindow(*window)) {
      EXPECT_EQ(run->waitExit(10s), 0);
    }
  }

  // Pixels that differ from the pattern drawn with the given colour for entry 1.
  static int Differences(const xharness::WindowPixels& picture, uint32_t colorOne) {
    if (picture.width != 640 || picture.height != 480) return -1;
    int differences = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int color = PatternColor(x, y);
        differences += picture.at(x, y) != (color == 1 ? colorOne : kStandardColors[color]);
      }
    }
    return differences;
  }

  // Shoots the window until it shows the pattern with colorOne (true) or 10 s pass.
  bool showsPattern(uint32_t colorOne) {
    return xharness::waitUntil(
        [&] {
          const auto picture = x.windowPixels(*window);
          lastDifferences = picture ? Differences(*picture, colorOne) : -1;
          return lastDifferences == 0;
        },
        10s, 50ms);
  }

  bool hasSize(int width, int height) {
    return xharness::waitUntil(
        [&] {
          const auto geometry = x.windowGeometry(*window);
          return geometry && geometry->width == width && geometry->height == height;
        },
        10s);
  }

  xharness::XServer x;
  std::optional<xharness::ProgramRun> run;
  std::optional<xharness::WindowId> window;
  int lastDifferences = -1;
};

TEST_F(DisplayWindow, ShowsEveryPixelInItsPaletteColour) {
  EXPECT_TRUE(showsPattern(kStandardColors[1])) << lastDifferences << " pixels differ (-1: no 640 x 480 picture)";
}

TEST_F(DisplayWindow, FollowsAChangedPaletteEntry) {
  ASSERT_TRUE(showsPattern(kStandardColors[1]));
  ASSERT_TRUE(x.key("a"));
  EXPECT_TRUE(showsPattern(kChangedColorOne)) << lastDifferences << " pixels differ";
  EXPECT_EQ(run->stdoutText(), "changed\n");
}

TEST_F(DisplayWindow, AltEnterSwitchesToFullScreenAndBack) {
  ASSERT_TRUE(showsPattern(kStandardColors[1]));
  ASSERT_TRUE(x.key("alt+Return"));
  EXPECT_TRUE(hasSize(1024, 768)) << "the server's one mode is 1024 x 768";
  ASSERT_TRUE(x.key("alt+Return"));  // that mode is already 4:3, so the window returns
  EXPECT_TRUE(hasSize(640, 480));
  EXPECT_TRUE(showsPattern(kStandardColors[1]));
  EXPECT_EQ(run->stdoutText(), "");
}

}  // namespace
