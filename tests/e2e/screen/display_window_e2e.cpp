// The screen image as the window shows it in a real X server: every pixel through the palette, a palette
// change followed, Alt+Enter switching to full screen and back; at the desktop's scale each pixel a block,
// and in full screen at twice the picture's size the picture centred at the largest whole scale.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

// Where the pattern lies in a picture read back: from (left, top), each pixel a block of scale x scale.
struct Placement {
  int left = 0;
  int top = 0;
  int scale = 1;
};

// Pixels of the picture that differ from the pattern drawn with the given colour for entry 1 where the
// placement puts it, and from black around it; -1 when the picture cannot hold it.
int Differences(const xharness::WindowPixels& picture, uint32_t colorOne, Placement at = {}) {
  if (picture.width < at.left + 640 * at.scale || picture.height < at.top + 480 * at.scale) return -1;
  int differences = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int patternX = (x - at.left) / at.scale;
      const int patternY = (y - at.top) / at.scale;
      const bool inside = x >= at.left && y >= at.top && patternX < 640 && patternY < 480;
      const int color = inside ? PatternColor(patternX, patternY) : 0;
      differences += picture.at(x, y) != (color == 1 ? colorOne : kStandardColors[color]);
    }
  }
  return differences;
}

// The probe in an X server of the test's own; the default one, an Xvfb of 1024 x 768, holds its window
// at scale 1.
class DisplayWindow : public ::testing::Test {
 protected:
  DisplayWindow() : DisplayWindow(std::make_unique<xharness::XServer>()) {}
  explicit DisplayWindow(std::unique_ptr<xharness::XServer> own) : server(std::move(own)), x(*server) {}

  void SetUp() override { StartProbe(); }

  void StartProbe(std::vector<std::string> environment = {}) {
    environment.push_back("SDL_AUDIODRIVER=dummy");
    run.emplace(DISPLAY_PATTERN_PROBE, std::vector<std::string>{}, x.environment(environment));
    window = x.findWindow("Untitled", 10s);
    ASSERT_TRUE(window) << run->stderrText();
    ASSERT_TRUE(x.focus(*window));
  }

  void TearDown() override {
    if (run && run->isRunning() && x.closeWindow(*window)) {
      EXPECT_EQ(run->waitExit(10s), 0);
    }
  }

  // Shoots the window (or the whole screen) until it shows the pattern with colorOne where at puts it
  // (true) or 10 s pass.
  bool showsPattern(uint32_t colorOne, Placement at = {}, bool wholeScreen = false) {
    return xharness::waitUntil(
        [&] {
          const auto picture = x.windowPixels(wholeScreen ? x.rootWindow() : *window);
          lastDifferences = picture ? Differences(*picture, colorOne, at) : -1;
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

  std::unique_ptr<xharness::XServer> server;
  xharness::XServer& x;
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

// The desktop's scale: its resources on the X server and the toolkit's variable.
struct DesktopCase {
  const char* name;
  const char* resources;
  std::vector<std::string> environment;
  int scale;
};

void PrintTo(const DesktopCase& c, std::ostream* out) { *out << c.name; }

const DesktopCase kDesktops[] = {
    {"XftDpi192", "Xft.dpi:\t192\n", {}, 2},
    {"XftDpiRoundedDown", "Xft.dpi:\t287.5\n", {}, 2},
    {"GdkScaleBeforeXftDpi", "Xft.dpi:\t192\n", {"GDK_SCALE=3"}, 3},
    {"GdkScaleNotAWholeNumberLeftAlone", "Xft.dpi:\t288\n", {"GDK_SCALE=1.5"}, 3},
};

// The window at the desktop's scale, each pixel a block of scale x scale, a palette's change drawn the
// same way.
class ScaledDisplayWindow : public DisplayWindow, public ::testing::WithParamInterface<DesktopCase> {
 protected:
  ScaledDisplayWindow() : DisplayWindow(std::make_unique<xharness::XServer>(xharness::ScreenSize{2048, 1536})) {}
  void SetUp() override {
    ASSERT_TRUE(x.setResources(GetParam().resources));
    StartProbe(GetParam().environment);
  }
};

TEST_P(ScaledDisplayWindow, ShowsEveryPixelAsABlockAtTheDesktopsScale) {
  const int scale = GetParam().scale;
  EXPECT_TRUE(hasSize(640 * scale, 480 * scale));
  EXPECT_TRUE(showsPattern(kStandardColors[1], {0, 0, scale})) << lastDifferences << " pixels differ";
  ASSERT_TRUE(x.key("a"));
  EXPECT_TRUE(showsPattern(kChangedColorOne, {0, 0, scale})) << lastDifferences << " pixels differ";
}

std::string DesktopName(const ::testing::TestParamInfo<DesktopCase>& desktop) { return desktop.param.name; }

INSTANTIATE_TEST_SUITE_P(Desktops, ScaledDisplayWindow, ::testing::ValuesIn(kDesktops), DesktopName);

// A server whose one video mode, 1920 x 1080, is at least twice the picture: full screen shows it at
// scale 2, 1280 x 960, centred, from (320, 60); the window comes back at the desktop's scale, 1.
class FullScreenDisplayWindow : public DisplayWindow {
 protected:
  FullScreenDisplayWindow()
      : DisplayWindow(std::make_unique<xharness::XServer>(std::vector<xharness::VideoMode>{{1920, 1080}})) {}
};

TEST_F(FullScreenDisplayWindow, ShowsThePictureCentredAtTheLargestWholeScale) {
  ASSERT_TRUE(showsPattern(kStandardColors[1]));
  ASSERT_TRUE(x.key("alt+Return"));
  EXPECT_TRUE(showsPattern(kStandardColors[1], {320, 60, 2}, true)) << lastDifferences << " pixels differ";
  ASSERT_TRUE(x.key("alt+Return"));
  EXPECT_TRUE(hasSize(640, 480));
  EXPECT_TRUE(showsPattern(kStandardColors[1]));
}

}  // namespace
