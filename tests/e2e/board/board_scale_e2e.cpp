// The board at the desktop's scale on every target: its first screen with each of its pixels a whole block
// of device pixels of its colour (X11 under a desktop of 192 dpi, on either library; Windows in a Wine
// prefix of 192 dpi; the page at a device pixel ratio of 2, and in a window of 1000 x 700 at 1.25), and
// full screen in a mode of at least twice the picture's size, which shows it centred at the largest whole
// scale and nothing around it (X11 in Xorg's one mode of 1920 x 1080, the page on a screen of that size).
// DISPATCH_SCALED_SCREENSHOT names a file for the picture of the X11 window at scale 2, clock and all.
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/board/running_board.h"
#include "harness/png_pictures.h"

namespace {

using namespace std::chrono_literals;
using e2e::Picture;
using e2e::Platform;

// The board's picture.
constexpr int kWidth = window_cells::kWidth;
constexpr int kHeight = window_cells::kHeight;

// Where the board's picture lies in a picture of the screen, and at what scale.
struct Placement {
  int left = 0;
  int top = 0;
  int scale = 1;
};

// What a picture of the screen shows of the board: its 640 x 480 picture, each pixel the colour of its
// block; nullopt, with why, when the blocks do not fit the picture, one of them is not of one colour, or a
// pixel outside the board's picture is not black.
std::optional<Picture> BoardIn(const Picture& screen, Placement at, std::string& why) {
  if (at.left + kWidth * at.scale > screen.width || at.top + kHeight * at.scale > screen.height) {
    why = "a picture of " + std::to_string(screen.width) + " x " + std::to_string(screen.height);
    return std::nullopt;
  }
  Picture board;
  board.width = kWidth;
  board.height = kHeight;
  board.pixels.resize(static_cast<size_t>(kWidth) * kHeight);
  size_t brokenBlocks = 0;
  size_t litAround = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const int boardX = (x - at.left) / at.scale;
      const int boardY = (y - at.top) / at.scale;
      if (x < at.left || y < at.top || boardX >= kWidth || boardY >= kHeight) {
        litAround += screen.at(x, y) != 0;
        continue;
      }
      const uint32_t corner = screen.at(at.left + boardX * at.scale, at.top + boardY * at.scale);
      brokenBlocks += screen.at(x, y) != corner;
      board.pixels[static_cast<size_t>(boardY) * kWidth + boardX] = corner;
    }
  }
  if (brokenBlocks != 0 || litAround != 0) {
    why = std::to_string(brokenBlocks) + " pixels off their block's colour, " + std::to_string(litAround) +
          " lit around the board";
    return std::nullopt;
  }
  return board;
}

struct ScaleCase {
  const char* name;
  e2e::Desktop desktop;
  Placement shown;  // the board's picture in the window's picture, or in the screen's in full screen
  std::vector<Platform> platforms;
};

// A case's board on a desktop of the case's own.
class ScaledBoard : public ::testing::WithParamInterface<std::tuple<const e2e::Target*, ScaleCase>>,
                    public e2e::RunningBoard {
 protected:
  ScaledBoard() : RunningBoard(*std::get<0>(GetParam()), std::get<0>(GetParam())->drive(ThisCase().desktop)) {}
  static const ScaleCase& ThisCase() { return std::get<1>(GetParam()); }

  // Shoots until the board's picture, where the case places it, is the first screen but for the clock;
  // the shot that shows it in shotShown.
  bool ShowsTheFirstScreenAsBlocks(bool wholeScreen, std::optional<Picture>* shotShown = nullptr) {
    return xharness::waitUntil(
        [&] {
          const std::optional<Picture> shot = wholeScreen ? board->shootScreen() : board->shootAsShown();
          if (!shot) {
            why = "no picture";
            return false;
          }
          const std::optional<Picture> shown = BoardIn(*shot, ThisCase().shown, why);
          size_t differences = 0;
          if (shown && !IsFirstScreen(*shown, &differences)) {
            why = std::to_string(differences) + " pixels differ from the first screen";
            return false;
          }
          if (shown && shotShown != nullptr) *shotShown = shot;
          return shown.has_value();
        },
        e2e::kAppearDeadline, 50ms);
  }

  std::string why;
};

class ScaledFirstScreen : public ScaledBoard {};

TEST_P(ScaledFirstScreen, ShowsEveryPixelAsAWholeBlockOfItsColour) {
  ASSERT_NO_FATAL_FAILURE(StartWindow());
  EXPECT_TRUE(ShowsTheFirstScreenAsBlocks(false)) << "at scale " << ThisCase().shown.scale << ": " << why;

  // The README's picture of the board at scale 2, once a shot has caught the clock whole too.
  const char* screenshotFile = std::getenv("DISPATCH_SCALED_SCREENSHOT");
  if (screenshotFile == nullptr || std::get<0>(GetParam())->platform != Platform::X11) return;
  std::optional<Picture> scaled;
  ASSERT_TRUE(xharness::waitUntil(
      [&] {
        if (!ShowsTheFirstScreenAsBlocks(false, &scaled)) return false;
        const std::optional<Picture> shown = BoardIn(*scaled, ThisCase().shown, why);
        return shown && IsTime(ClockOf(*shown));
      },
      e2e::kAppearDeadline))
      << "no settled first screen for " << screenshotFile;
  EXPECT_TRUE(xharness::WritePngFile(*scaled, screenshotFile)) << "cannot write " << screenshotFile;
}

// A desktop of 192 dpi gives the window twice the picture's size. The page takes the largest whole number
// of device pixels for each of the canvas's that fits its window, less what it shows above and under the
// canvas: at 2 in 1024 x 768, three times (720 CSS pixels of height, with the 16 above and the loading
// line under it, fit 768); at 1.25 in 1000 x 700, once.
const ScaleCase kDesktops[] = {
    {"Desktop192Dpi", {2, xharness::ScreenSize{1600, 1200}, {}}, {0, 0, 2}, {Platform::X11, Platform::Windows}},
    {"PageAtRatio2", {2, std::nullopt, {}}, {0, 0, 3}, {Platform::Web}},
    {"PageOf1000By700AtRatio1_25", {1.25, xharness::ScreenSize{1000, 700}, {}}, {0, 0, 1}, {Platform::Web}},
};

// The page's desktop is emulated by Chromium's protocol alone: Firefox's BiDi and classic WebDriver have
// no screen of their own to give.
constexpr std::initializer_list<const char*> kNoScreenOfTheirOwn = {"WebFirefox", "WebWebKit"};

INSTANTIATE_TEST_SUITE_P(, ScaledFirstScreen, e2e::CasesOnTargets(kDesktops, kNoScreenOfTheirOwn),
                         e2e::TargetAndCaseName<ScaleCase>);

class FullScreenAtTwiceThePicture : public ScaledBoard {};

// Full screen in a mode of 1920 x 1080: the picture at scale 2 (three times would need 1440 rows), from
// (320, 60); the next Alt+Enter takes the board back to its window, since the mode is not 4:3.
TEST_P(FullScreenAtTwiceThePicture, ShowsThePictureCentredAtTheLargestWholeScale) {
  ASSERT_NO_FATAL_FAILURE(StartBoard());
  ASSERT_TRUE(board->press(e2e::NamedKey::Enter, e2e::kAlt));
  EXPECT_TRUE(ShowsTheFirstScreenAsBlocks(true)) << "in full screen: " << why;
  ASSERT_TRUE(board->press(e2e::NamedKey::Enter, e2e::kAlt));
  EXPECT_TRUE(ShowsTheFirstScreen()) << "back in the window:" << Rows(1, 30);
}

const ScaleCase kFullScreens[] = {
    {"ModeOf1920By1080", {1, std::nullopt, {{1920, 1080}}}, {320, 60, 2}, {Platform::X11}},
    {"ScreenOf1920By1080", {1, xharness::ScreenSize{1920, 1080}, {}}, {320, 60, 2}, {Platform::Web}},
};

INSTANTIATE_TEST_SUITE_P(, FullScreenAtTwiceThePicture, e2e::CasesOnTargets(kFullScreens, kNoScreenOfTheirOwn),
                         e2e::TargetAndCaseName<ScaleCase>);

}  // namespace
