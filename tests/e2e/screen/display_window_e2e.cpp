// The screen image as the window shows it in a real X server: every pixel through the palette, a palette
// change followed, Alt+Enter switching to full screen and back, and at the desktop's scale, as Xft.dpi and
// GDK_SCALE give it, each pixel a block.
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

// Pixels of the picture that differ from the pattern drawn with the given colour for entry 1, each of its
// pixels a block of scale x scale; -1 when the picture is not of the pattern's size at that scale.
int Differences(const xharness::WindowPixels& picture, uint32_t colorOne, int scale = 1) {
  if (picture.width != 640 * scale || picture.height != 480 * scale) return -1;
  int differences = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int color = PatternColor(x / scale, y / scale);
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

  // Shoots the window until it shows the pattern with colorOne at scale (true) or 10 s pass.
  bool showsPattern(uint32_t colorOne, int scale = 1) {
    return xharness::waitUntil(
        [&] {
          const auto picture = x.windowPixels(*window);
          lastDifferences = picture ? Differences(*picture, colorOne, scale) : -1;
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
  EXPECT_TRUE(showsPattern(kStandardColors[1], scale)) << lastDifferences << " pixels differ";
  ASSERT_TRUE(x.key("a"));
  EXPECT_TRUE(showsPattern(kChangedColorOne, scale)) << lastDifferences << " pixels differ";
}

std::string DesktopName(const ::testing::TestParamInfo<DesktopCase>& desktop) { return desktop.param.name; }

INSTANTIATE_TEST_SUITE_P(Desktops, ScaledDisplayWindow, ::testing::ValuesIn(kDesktops), DesktopName);

}  // namespace
