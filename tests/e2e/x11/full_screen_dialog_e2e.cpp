// The error dialog over the board in full screen, in a server that offers the board's 640 x 480
// picture two full-screen modes: 720 x 480 is the closest, 1024 x 768 the closest 4:3. With and
// without a window manager, the dialog is answered from the keyboard and the mouse while the
// full-screen window holds its grabs, and the board goes on in full screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "e2e/x11/x11_board.h"
#include "harness/xserver_harness.h"
#include "support/window_cells.h"

namespace {

using namespace std::chrono_literals;
using xharness::VideoMode;
using xharness::WindowId;
using xharness::WindowPixels;

constexpr xharness::Milliseconds kDeadline = 20s;
constexpr const char* kCaption = "Unhandled Error #5";

struct FullScreenCase {
  const char* name;
  bool windowManager;
  int altEnters;    // 1: the closest mode, 2: the closest 4:3 mode
  VideoMode shown;  // the mode the board is then shown at
};

void PrintTo(const FullScreenCase& c, std::ostream* out) { *out << c.name; }

class FullScreenDialog : public ::testing::TestWithParam<FullScreenCase> {
 protected:
  void SetUp() override {
    Screen_InitTables();
    if (GetParam().windowManager) {
      ASSERT_TRUE(x.startWindowManager()) << x.serverLog();
    }
    run.emplace(DISPATCH_BOARD_BINARY, std::vector<std::string>{}, x.environment({"SDL_AUDIODRIVER=dummy"}));
    boardWindow = x.findWindow("Untitled", kDeadline);
    ASSERT_TRUE(boardWindow) << run->stderrText() << x.serverLog();
    // Without a window manager nobody focuses the window: keys go where the pointer is, as on a bare
    // X display. A window manager focuses it itself.
    ASSERT_TRUE(x.xdotool({"mousemove", "--window", std::to_string(*boardWindow), "320", "240"}));
  }
  void TearDown() override {
    if (run && run->isRunning()) run->kill();
  }

  // The board's picture as the operator sees it on the screen, centred in the mode shown: in full
  // screen at the top-left of the screen, where the mode's view lies. A window manager's focus on a
  // dialog takes SDL's window out of full screen until the focus comes back; the picture is then
  // in the window, which keeps its size, wherever the window manager put it.
  std::vector<WindowPixels> BoardOnScreen() const {
    const std::optional<WindowPixels> screen = x.windowPixels(x.rootWindow());
    const std::optional<xharness::WindowGeometry> window = x.windowGeometry(*boardWindow);
    if (!screen || !window) return {};
    const VideoMode& mode = GetParam().shown;
    std::vector<WindowPixels> seen;
    for (const auto& [left, top] : {std::pair{0, 0}, std::pair{window->x, window->y}}) {
      const std::optional<WindowPixels> picture =
          screen->part({left + (mode.width - window_cells::kWidth) / 2, top + (mode.height - window_cells::kHeight) / 2,
                        window_cells::kWidth, window_cells::kHeight});
      if (picture) seen.push_back(*picture);
    }
    // SDL 1.2 over SDL 2 shows full screen at the screen's size, a smaller mode's picture scaled up.
    if (window->width == screen->width && window->height == screen->height &&
        (mode.width != screen->width || mode.height != screen->height)) {
      seen.push_back(ScaledPicture(*screen, mode));
    }
    return seen;
  }

  // The board's picture in a mode's surface scaled up to the screen's width or height, centred on
  // the other, each of its pixels read back where the nearest-pixel scaling puts its centre.
  static WindowPixels ScaledPicture(const WindowPixels& screen, const VideoMode& mode) {
    const double fit =
        std::min(static_cast<double>(screen.width) / mode.width, static_cast<double>(screen.height) / mode.height);
    const int scaledWidth = static_cast<int>(mode.width * fit);
    const int scaledHeight = static_cast<int>(mode.height * fit);
    const int left = (screen.width - scaledWidth) / 2;
    const int top = (screen.height - scaledHeight) / 2;
    const int pictureLeft = (mode.width - window_cells::kWidth) / 2;
    const int pictureTop = (mode.height - window_cells::kHeight) / 2;
    WindowPixels picture;
    picture.width = window_cells::kWidth;
    picture.height = window_cells::kHeight;
    for (int y = 0; y < picture.height; ++y) {
      const int screenY = top + static_cast<int>((pictureTop + y + 0.5) * scaledHeight / mode.height);
      for (int column = 0; column < picture.width; ++column) {
        const int screenX = left + static_cast<int>((pictureLeft + column + 0.5) * scaledWidth / mode.width);
        picture.pixels.push_back(screen.at(std::min(screenX, screen.width - 1), std::min(screenY, screen.height - 1)));
      }
    }
    return picture;
  }

  // Shoots the screen until the board's picture shows text at row, column.
  bool BoardShows(int row, int column, const std::string& text) {
    return xharness::waitUntil(
        [&] {
          lastText.clear();
          for (const WindowPixels& board : BoardOnScreen()) {
            lastText += "\"" + window_cells::TextOf(board, row, column, static_cast<int>(text.size())) + "\" ";
            if (window_cells::TextOf(board, row, column, static_cast<int>(text.size())) == text) return true;
          }
          return false;
        },
        kDeadline, 50ms);
  }

  // In full screen at the mode's size, or (SDL 1.2 over SDL 2 under a window manager) at the screen's.
  bool InFullScreenAt(const VideoMode& mode) const {
    return xharness::waitUntil(
        [&] {
          const auto geometry = x.windowGeometry(*boardWindow);
          const auto screen = x.windowGeometry(x.rootWindow());
          return geometry && screen &&
                 ((geometry->width == mode.width && geometry->height == mode.height) ||
                  (GetParam().windowManager && geometry->width == screen->width && geometry->height == screen->height));
        },
        kDeadline);
  }
  bool InFullScreenMode() const { return InFullScreenAt(GetParam().shown); }

  std::optional<WindowId> NextDialog(const std::optional<WindowPixels>& before, std::optional<WindowPixels>& shown) {
    return e2e::NextBoxWindow(x, kCaption, before, shown, kDeadline);
  }

  // Whether the screen shows the dialog's own picture where the dialog lies: nothing covers it.
  bool InFront(WindowId dialog) const {
    return xharness::waitUntil(
        [&] {
          const auto geometry = x.windowGeometry(dialog);
          const auto own = x.windowPixels(dialog);
          const auto screen = x.windowPixels(x.rootWindow());
          if (!geometry || !own || !screen || geometry->x < 0 || geometry->y < 0 ||
              geometry->x + own->width > screen->width || geometry->y + own->height > screen->height) {
            return false;
          }
          for (int y = 0; y < own->height; ++y) {
            for (int column = 0; column < own->width; ++column) {
              if (screen->at(geometry->x + column, geometry->y + y) != own->at(column, y)) return false;
            }
          }
          return true;
        },
        kDeadline);
  }

  // The buttons share the dialog's bottom row, Yes in its left half and No in its right half.
  bool ClickNo(WindowId dialog) const {
    const auto geometry = x.windowGeometry(dialog);
    return geometry && x.click(dialog, geometry->width * 3 / 4, geometry->height - 30);
  }

  xharness::XServer x{std::vector<VideoMode>{{1024, 768}, {720, 480}}};
  std::optional<xharness::ProgramRun> run;
  std::optional<WindowId> boardWindow;
  std::string lastText;
};

TEST_P(FullScreenDialog, IsAnsweredByKeyAndMouseWhileTheBoardGoesOn) {
  // The window first: the board's first pass at the top-left of the screen.
  ASSERT_TRUE(xharness::waitUntil(
      [&] {
        const auto screen = x.windowPixels(*boardWindow);
        return screen && screen->width == window_cells::kWidth &&
               window_cells::TextOf(*screen, 2, 28, 10) == expected::SpeedField(1);
      },
      kDeadline));
  // Each Alt+Enter once the one before has taken effect: the closest mode first.
  if (GetParam().altEnters == 2) {
    ASSERT_TRUE(x.key("alt+Return"));
    ASSERT_TRUE(InFullScreenAt({720, 480}));
  }
  ASSERT_TRUE(x.key("alt+Return"));
  ASSERT_TRUE(InFullScreenMode());
  ASSERT_TRUE(BoardShows(2, 28, expected::SpeedField(1))) << "reads " << lastText;

  // Speed 12, then up to row 0, where the cursor mark cannot be placed.
  ASSERT_TRUE(x.type("99999999999"));
  ASSERT_TRUE(BoardShows(2, 28, expected::SpeedField(12))) << "reads " << lastText;
  ASSERT_TRUE(x.type("8"));
  std::optional<WindowPixels> firstPicture;
  const std::optional<WindowId> first = NextDialog(std::nullopt, firstPicture);
  ASSERT_TRUE(first) << "no error dialog";
  EXPECT_TRUE(InFront(*first)) << "the dialog is behind the board";

  // Nobody hands the dialog the keyboard here: it has it, the full screen's grab let go.
  ASSERT_TRUE(x.key("Return"));
  std::optional<WindowPixels> nextPicture;
  const std::optional<WindowId> next = NextDialog(firstPicture, nextPicture);
  ASSERT_TRUE(next) << "Yes did not go on to the report of the next pass";
  EXPECT_TRUE(InFront(*next)) << "after Yes the next dialog is behind the board";
  EXPECT_TRUE(InFullScreenMode());
  EXPECT_TRUE(BoardShows(2, 28, expected::SpeedField(12))) << "reads " << lastText;

  ASSERT_TRUE(ClickNo(*next));
  EXPECT_EQ(run->waitExit(kDeadline), 0) << run->stderrText();
}

INSTANTIATE_TEST_SUITE_P(EveryFullScreenState, FullScreenDialog,
                         ::testing::Values(FullScreenCase{"ClosestModeBareServer", false, 1, {720, 480}},
                                           FullScreenCase{"FourByThreeModeBareServer", false, 2, {1024, 768}},
                                           FullScreenCase{"ClosestModeWindowManager", true, 1, {720, 480}},
                                           FullScreenCase{"FourByThreeModeWindowManager", true, 2, {1024, 768}}),
                         [](const ::testing::TestParamInfo<FullScreenCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
