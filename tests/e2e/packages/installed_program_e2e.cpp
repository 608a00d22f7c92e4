// The installed program: started the way its desktop entry says, in a real X server, and the theme icons
// installed beside it, which must show the window's own emblem, as the README's picture of it must.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frame/window_icon.h"
#include "harness/png_pictures.h"
#include "harness/xserver_harness.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The installed binary, under bin/ of an install prefix or of an unpacked package; the tests skip without it.
constexpr const char* kInstalledBinaryVariable = "DISPATCH_INSTALLED_BINARY";

using Picture = xharness::WindowPixels;

uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

// The window icon as the window gets it: the built-in BMP bytes decoded by SDL.
Picture WindowIcon() {
  Picture icon;
  SDL_Surface* surface =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(windowIconBmp.data(), static_cast<int>(windowIconBmp.size())), 1);
  if (surface == nullptr || surface->format->BytesPerPixel != 1) {
    ADD_FAILURE() << "the window icon does not load as a 256-colour picture";
    return icon;
  }
  icon.width = surface->w;
  icon.height = surface->h;
  const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) {
      uint8_t red = 0, green = 0, blue = 0;
      SDL_GetRGB(bytes[y * surface->pitch + x], surface->format, &red, &green, &blue);
      icon.pixels.push_back(Rgb(red, green, blue));
    }
  SDL_FreeSurface(surface);
  return icon;
}

// The keys of the [Desktop Entry] group.
std::optional<std::string> DesktopEntryValue(const fs::path& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  bool inMainGroup = false;
  while (std::getline(in, line)) {
    if (line.starts_with('[')) inMainGroup = line == "[Desktop Entry]";
    if (inMainGroup && line.starts_with(key + "=")) return line.substr(key.size() + 1);
  }
  return std::nullopt;
}

// A folder of its own under the system's temporary folder, removed at destruction.
class ScratchFolder {
 public:
  ScratchFolder() : path(fs::temp_directory_path() / ("dispatch-board-e2e-" + std::to_string(std::random_device()()))) {
    fs::create_directory(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  const fs::path path;
};

class InstalledProgram : public testing::Test {
 protected:
  void SetUp() override {
    const char* binaryPath = std::getenv(kInstalledBinaryVariable);
    if (binaryPath == nullptr || *binaryPath == '\0') GTEST_SKIP() << kInstalledBinaryVariable << " is not set";
    binary = binaryPath;
    prefix = binary.parent_path().parent_path();
    desktopEntry = prefix / "share/applications/dispatch-board.desktop";
    ASSERT_TRUE(fs::is_regular_file(desktopEntry)) << desktopEntry;
    const std::optional<std::string> iconName = DesktopEntryValue(desktopEntry, "Icon");
    ASSERT_TRUE(iconName) << "no Icon key in " << desktopEntry;
    themeIcons = prefix / "share/icons/hicolor";
    icon = *iconName;
  }

  fs::path binary, prefix, desktopEntry, themeIcons;
  std::string icon;
};

bool ShowsMoreThanBlack(const xharness::WindowPixels& picture) {
  return std::any_of(picture.pixels.begin(), picture.pixels.end(), [](uint32_t pixel) { return pixel != 0; });
}

TEST_F(InstalledProgram, DesktopEntryStartsTheBoardAndTheCloseBoxEndsItWithStatusZero) {
  const std::optional<std::string> command = DesktopEntryValue(desktopEntry, "Exec");
  ASSERT_TRUE(command) << "no Exec key in " << desktopEntry;
  const fs::path launched = prefix / "bin" / *command;  // a launcher finds it in PATH, which holds the prefix's bin/
  ASSERT_TRUE(fs::exists(launched) && fs::equivalent(launched, binary)) << launched << " is not " << binary;

  xharness::XServer x;
  // Started outside the build tree, as a launcher would start it.
  xharness::ProgramRun run(launched.string(), {}, x.environment({"SDL_AUDIODRIVER=dummy"}), "/");
  const auto window = x.findWindow("Untitled", 10s);
  ASSERT_TRUE(window) << run.stderrText();
  EXPECT_TRUE(xharness::waitUntil(
      [&] {
        const auto geometry = x.windowGeometry(*window);
        const auto picture = x.windowPixels(*window);
        return geometry && geometry->width == 640 && geometry->height == 480 && picture && ShowsMoreThanBlack(*picture);
      },
      10s))
      << "the board's 640 x 480 screen was not drawn";
  // The desktop groups the window under its entry by the window's class.
  const std::optional<std::string> windowClass = DesktopEntryValue(desktopEntry, "StartupWMClass");
  ASSERT_TRUE(windowClass) << "no StartupWMClass key in " << desktopEntry;
  xharness::ProgramRun xprop("xprop", {"-display", x.display(), "-id", std::to_string(*window), "WM_CLASS"});
  EXPECT_EQ(xprop.waitExit(10s), 0) << xprop.stderrText();
  EXPECT_EQ(xprop.stdoutText(), "WM_CLASS(STRING) = \"" + *windowClass + "\", \"" + *windowClass + "\"\n");
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(run.waitExit(10s), 0);
  EXPECT_EQ(run.stdoutText(), "");
  EXPECT_EQ(run.stderrText(), "");
}

TEST_F(InstalledProgram, ThemePngIsTheWindowIconPixelForPixel) {
  const fs::path png = themeIcons / "32x32/apps" / (icon + ".png");
  const std::optional<Picture> installed = xharness::ReadPngFile(png.string());
  ASSERT_TRUE(installed) << png << " is not a readable PNG file";
  const Picture window = WindowIcon();
  ASSERT_EQ(installed->width, kIconSidePixels);
  ASSERT_EQ(installed->height, kIconSidePixels);
  ASSERT_EQ(window.width, kIconSidePixels);
  for (int y = 0; y < kIconSidePixels; ++y)
    for (int x = 0; x < kIconSidePixels; ++x)
      ASSERT_EQ(installed->at(x, y), window.at(x, y)) << "pixel " << x << ", " << y;
}

// The scalable icon, rendered by the desktop's own image loader at the window icon's size and larger, shows
// the window icon's pixels, each as a square block.
TEST_F(InstalledProgram, ScalableIconDrawsTheWindowIconsEmblemAtEverySize) {
  const fs::path svg = themeIcons / "scalable/apps" / (icon + ".svg");
  ASSERT_TRUE(fs::is_regular_file(svg)) << svg;
  const Picture window = WindowIcon();
  ASSERT_EQ(window.width, kIconSidePixels);
  ScratchFolder scratch;
  for (const int side : {kIconSidePixels, 8 * kIconSidePixels}) {
    SCOPED_TRACE("rendered at " + std::to_string(side) + " pixels");
    const fs::path rendered = scratch.path / ("icon-" + std::to_string(side) + ".png");
    xharness::ProgramRun render("gdk-pixbuf-thumbnailer",
                                {"-s", std::to_string(side), svg.string(), rendered.string()});
    ASSERT_EQ(render.waitExit(60s), 0) << render.stderrText();
    const std::optional<Picture> picture = xharness::ReadPngFile(rendered.string());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, side);
    ASSERT_EQ(picture->height, side);
    const int block = side / kIconSidePixels;
    for (int y = 0; y < kIconSidePixels; ++y)
      for (int x = 0; x < kIconSidePixels; ++x)
        ASSERT_EQ(picture->at(x * block + block / 2, y * block + block / 2), window.at(x, y))
            << "pixel " << x << ", " << y;
  }
}

// The README shows the window icon four times its size, each pixel a square block.
TEST(ReadmeIcon, IsTheWindowIconAtFourTimesItsSize) {
  constexpr int kScale = 4;
  const std::optional<Picture> picture = xharness::ReadPngFile(README_ICON);
  ASSERT_TRUE(picture) << README_ICON << " is not a readable PNG file";
  const Picture window = WindowIcon();
  ASSERT_EQ(picture->width, kScale * window.width);
  ASSERT_EQ(picture->height, kScale * window.height);
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x)
      ASSERT_EQ(picture->at(x, y), window.at(x / kScale, y / kScale)) << "pixel " << x << ", " << y;
}

}  // namespace
