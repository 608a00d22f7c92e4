// The board in a real X server: its first screen in the window's pixels, keys typed through the
// server, the error dialog, a call typed and erased, and the close box during a prompt.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <thread>

#include "harness/xserver_harness.h"
#include "support/window_cells.h"

namespace {

using namespace std::chrono_literals;
using window_cells::CellOf;
using window_cells::TextOf;

bool IsClockField(int row, int column) { return row == 1 && column >= 28 && column <= 45; }

// The picture as an RGB PNG file.
bool WritePng(const xharness::WindowPixels& picture, const char* file) {
  std::vector<uint8_t> bytes;
  bytes.reserve(picture.pixels.size() * 3);
  for (const uint32_t rgb : picture.pixels) {
    bytes.push_back(static_cast<uint8_t>(rgb >> 16));
    bytes.push_back(static_cast<uint8_t>(rgb >> 8));
    bytes.push_back(static_cast<uint8_t>(rgb));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, file, 0, bytes.data(), 0, nullptr) != 0;
}

class BoardWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen_InitTables();
    run.emplace(DISPATCH_BOARD_BINARY, std::vector<std::string>{}, x.environment({"SDL_AUDIODRIVER=dummy"}));
    window = x.findWindow("Untitled", 10s);
    ASSERT_TRUE(window) << run->stderrText();
    ASSERT_TRUE(x.focus(*window));
    ASSERT_TRUE(shootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 12, 34); }))
        << "no cursor mark at row 12, column 34:" << lastRows(1, 30);
  }
  void TearDown() override {
    if (run->isRunning() && window && x.closeWindow(*window)) {
      EXPECT_EQ(run->waitExit(10s), 0);
    }
  }

  // A pass may be caught half drawn: shoots until a picture shows what is wanted, or 10 s pass.
  template <class Wanted>
  std::optional<xharness::WindowPixels> shootUntil(Wanted wanted) {
    const bool found = xharness::waitUntil(
        [&] {
          lastPicture = x.windowPixels(*window);
          return lastPicture && lastPicture->width == window_cells::kWidth &&
                 lastPicture->height == window_cells::kHeight && wanted(*lastPicture);
        },
        10s, 50ms);
    return found ? lastPicture : std::nullopt;
  }

  // A window's picture once two shots 100 ms apart agree and it shows more than one colour.
  std::optional<xharness::WindowPixels> settledPicture(xharness::WindowId shown) const {
    std::optional<xharness::WindowPixels> settled;
    xharness::waitUntil(
        [&] {
          const auto before = x.windowPixels(shown);
          std::this_thread::sleep_for(100ms);
          const auto after = x.windowPixels(shown);
          if (!before || !after || before->pixels != after->pixels || after->pixels.empty()) return false;
          const uint32_t background = after->pixels.front();
          if (std::all_of(after->pixels.begin(), after->pixels.end(), [&](uint32_t rgb) { return rgb == background; }))
            return false;
          settled = after;
          return true;
        },
        5s);
    return settled;
  }

  // The text of rows of the last picture, for a failure message.
  std::string lastRows(int firstRow, int lastRow) const {
    if (!lastPicture || lastPicture->width != window_cells::kWidth) return "no picture of the board";
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) text += "\n" + TextOf(*lastPicture, row, 1, 80);
    return text;
  }

  static bool IsMark(const xharness::WindowPixels& picture, int row, int column) {
    const window_cells::WindowCell cell = CellOf(picture, row, column);
    return cell.character == 'O' && cell.color == expected::kRed;
  }
  static bool Shows(const xharness::WindowPixels& picture, int row, int column, char character, int color) {
    const window_cells::WindowCell cell = CellOf(picture, row, column);
    return cell.character == character && cell.color == color;
  }

  xharness::XServer x;
  std::optional<xharness::ProgramRun> run;
  std::optional<xharness::WindowId> window;
  std::optional<xharness::WindowPixels> lastPicture;
};

TEST_F(BoardWindow, FirstScreenMatchesTheExpectedBoard) {
  const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  size_t lastDifferences = 0;
  const auto picture = shootUntil([&](const xharness::WindowPixels& shot) {
    lastDifferences = window_cells::Differences(shot, want, IsClockField);
    return lastDifferences == 0;
  });
  EXPECT_TRUE(picture) << lastDifferences << " pixels differ from the expected board";

  // The clock runs at five passes a minute: read it, don't compare it.
  const std::string clockField = R"(CLOCK - ([1-9]|1[0-9]|2[0-4]) : [0-5]  [0-9]  ?)";
  std::string clock;
  EXPECT_TRUE(shootUntil([&](const xharness::WindowPixels& shot) {
    clock = TextOf(shot, 1, 28, 18);
    return xharness::matchesWhole(clock, clockField);
  })) << "clock field reads \""
      << clock << "\"";

  // DISPATCH_SCREENSHOT names a file for a picture of the first screen with every cell whole, the clock too.
  if (const char* screenshotFile = std::getenv("DISPATCH_SCREENSHOT")) {
    const auto settled = shootUntil([&](const xharness::WindowPixels& shot) {
      return window_cells::Differences(shot, want, IsClockField) == 0 &&
             xharness::matchesWhole(TextOf(shot, 1, 28, 18), clockField);
    });
    ASSERT_TRUE(settled) << "no settled first screen for " << screenshotFile;
    EXPECT_TRUE(WritePng(*settled, screenshotFile)) << "cannot write " << screenshotFile;
  }
}

// "9" changes one cell, the speed's digit: the window then shows the whole image, that cell and every
// other, though only the rows that changed were updated.
TEST_F(BoardWindow, AfterOneChangedCellTheWindowShowsTheWholeImage) {
  expected::Screen screen = expected::FirstPassScreen();
  screen.put(2, 28, expected::SpeedField(2), expected::kWhite);
  const std::vector<uint32_t> want = window_cells::Render(screen);
  ASSERT_TRUE(x.type("9"));
  size_t lastDifferences = 0;
  EXPECT_TRUE(shootUntil([&](const xharness::WindowPixels& shot) {
    lastDifferences = window_cells::Differences(shot, want, IsClockField);
    return lastDifferences == 0;
  })) << lastDifferences
      << " pixels differ from the board at speed 2";
}

// On the untouched board the clock's row changes on every pass and the notices' rows now and then: the
// X server sees each update draw those rows, well under half of the window. Only on the SDL 1.2 the
// board is built with: SDL 2, under sdl12-compat, draws its whole window whatever it is told changed.
using BoardWindowOnClassicSdl = BoardWindow;

TEST_F(BoardWindowOnClassicSdl, UntouchedBoardUpdatesWellUnderHalfOfItsWindow) {
  const auto shares = x.windowUpdateShares(*window, 3s);
  ASSERT_TRUE(shares) << "no damage reports from the X server";
  ASSERT_GE(shares->size(), 10u) << "too few updates in 3 s";
  double sum = 0;
  for (const double share : *shares) sum += share;
  const double mean = sum / static_cast<double>(shares->size());
  EXPECT_LT(mean, 0.25) << "each of " << shares->size() << " updates drew " << mean << " of the window on average";
}

TEST_F(BoardWindow, TypedKeysMoveTheCursorAndParkAUnit) {
  ASSERT_TRUE(x.type("6"));
  EXPECT_TRUE(shootUntil([](const xharness::WindowPixels& picture) {
    return IsMark(picture, 12, 35) && Shows(picture, 12, 34, '+', expected::kGreen);
  })) << "the cursor did not move right";

  ASSERT_TRUE(x.type("A"));
  EXPECT_TRUE(shootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 25, 1, 8) == "101 HERE" && CellOf(picture, 25, 1).color == expected::kGreen &&
           IsMark(picture, 12, 35) && Shows(picture, 23, 59, '+', expected::kGreen);
  })) << "unit 101 did not park at the cursor";
}

// Each report is a dialog of its own, but the X server may hand the next one the same window
// id: the reports are told apart by their pictures, "Line:116" against "Line:64".
TEST_F(BoardWindow, OffTheGridOpensTheErrorDialogYesGoesOnNoEnds) {
  ASSERT_TRUE(x.type("99999999999"));  // speed 12
  ASSERT_TRUE(x.type("8"));            // row 0
  const auto first = x.findWindow("Unhandled Error #5", 10s);
  ASSERT_TRUE(first) << "no error dialog";
  const auto firstPicture = settledPicture(*first);
  ASSERT_TRUE(firstPicture);
  ASSERT_TRUE(x.focus(*first));
  ASSERT_TRUE(x.key("Return"));

  std::optional<xharness::WindowId> next;
  ASSERT_TRUE(xharness::waitUntil(
      [&] {
        for (const xharness::WindowId dialog : x.windowsMatching("Unhandled Error #5")) {
          const auto picture = settledPicture(dialog);
          if (picture && picture->pixels != firstPicture->pixels) next = dialog;
        }
        return next.has_value();
      },
      10s))
      << "Yes did not go on to the report of the next pass";
  EXPECT_TRUE(run->isRunning());
  ASSERT_TRUE(x.focus(*next));
  ASSERT_TRUE(x.key("n"));
  EXPECT_EQ(run->waitExit(10s), 0);
}

TEST_F(BoardWindow, TypedCallShowsOnTheCallBoardAndEraseRemovesIt) {
  ASSERT_TRUE(x.type("K2"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(x.type("FIRE"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(x.type("HOUSE"));
  ASSERT_TRUE(x.key("Return"));
  ASSERT_TRUE(x.type("222"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(shootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 19, 66, 15) == "PLACE-FIRE     " && TextOf(picture, 20, 66, 15) == "TYPE -HOUSE    " &&
           TextOf(picture, 21, 66, 15) == "UNITS-222 _ _ _" && IsMark(picture, 12, 34);
  })) << "the call did not reach slot 2:"
      << lastRows(18, 22);

  ASSERT_TRUE(x.type("L2"));
  ASSERT_TRUE(x.key("Return"));
  EXPECT_TRUE(shootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 19, 66, 15) == "PLACE-         " && TextOf(picture, 20, 66, 15) == "TYPE -         " &&
           TextOf(picture, 21, 66, 15) == "UNITS-_ _ _ _ _" && IsMark(picture, 12, 34);
  })) << "the erase did not empty slot 2:"
      << lastRows(18, 22);
}

TEST_F(BoardWindow, CloseBoxDuringAPromptEndsWithStatusZero) {
  ASSERT_TRUE(x.type("K"));
  ASSERT_TRUE(shootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 19, 1, 12) == "CALL 1,2,3? ";
  })) << "no prompt on row 19";
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_EQ(run->waitExit(10s), 0);
  EXPECT_EQ(run->stderrText(), "");
}

}  // namespace
