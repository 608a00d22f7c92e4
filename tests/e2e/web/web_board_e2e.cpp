// The web build's page in a real Chromium: its first screen read back from the canvas, keys typed as
// the browser delivers them, a call typed and erased, the bell, the error box answered, full screen
// entered and left, the board ended by Break, a flood of keys into a prompt, the browser's own keys kept
// from it, the critical box of the board with faults, and the board at the pace of the address and of
// the page's pace control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "harness/browser_harness.h"
#include "support/board_clock.h"
#include "support/process_times.h"
#include "support/window_cells.h"

namespace {

using namespace std::chrono_literals;
using webharness::Browser;
using webharness::Key;
using webharness::PageServer;
using window_cells::CellOf;
using window_cells::TextOf;

bool IsClockField(int row, int column) { return row == 1 && column >= 28 && column <= 45; }

// The page's folder: the build's, or the one DISPATCH_WEB_PAGE names (the web package, unpacked).
std::string PageFolder() {
  const char* named = std::getenv("DISPATCH_WEB_PAGE");
  return named != nullptr ? named : DISPATCH_WEB_BOARD;
}

class WebBoard : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Screen_InitTables();
    server = std::make_unique<PageServer>(PageFolder());
  }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override { OpenAtTheFirstScreen(server->address()); }

  void OpenAtTheFirstScreen(const std::string& address) {
    ASSERT_TRUE(browser.open(address));
    // The page compiles its WebAssembly and starts its workers first, which takes a while on a busy machine.
    ASSERT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 12, 34); }, 30s))
        << "no cursor mark at row 12, column 34:" << LastRows(1, 30) << browser.log();
  }

  // A pass may be caught half drawn: reads the canvas until it shows what is wanted, or 10 s pass.
  template <class Wanted>
  bool ShootUntil(Wanted wanted, xharness::Milliseconds timeout = 10s) {
    return xharness::waitUntil(
        [&] {
          lastPicture = browser.canvasPixels();
          return lastPicture && lastPicture->width == window_cells::kWidth &&
                 lastPicture->height == window_cells::kHeight && wanted(*lastPicture);
        },
        timeout, 50ms);
  }

  bool ShowsText(int row, int column, const std::string& text) {
    return ShootUntil([&](const xharness::WindowPixels& picture) {
      return TextOf(picture, row, column, static_cast<int>(text.size())) == text;
    });
  }

  std::string LastRows(int firstRow, int lastRow) const {
    if (!lastPicture || lastPicture->width != window_cells::kWidth || lastPicture->height != window_cells::kHeight) {
      return " no picture of the board";
    }
    std::string text;
    for (int row = firstRow; row <= lastRow; ++row) text += "\n" + TextOf(*lastPicture, row, 1, 80);
    return text;
  }

  static bool IsMark(const xharness::WindowPixels& picture, int row, int column) {
    const window_cells::WindowCell cell = CellOf(picture, row, column);
    return cell.character == 'O' && cell.color == expected::kRed;
  }

  bool BoxOpen() { return browser.evaluate("document.getElementById('box').open") == "true"; }
  std::optional<std::string> BoxPart(const char* part) {
    return browser.evaluate(std::string("document.querySelector('#box ") + part + "').textContent");
  }
  std::optional<std::string> BoxesShown() { return browser.evaluate("Module.page.figures.boxes"); }
  bool EndsWith(const std::string& status) {
    return browser.waitFor("document.body.dataset.exitCode === '" + status + "'", 10s) &&
           browser.evaluate("document.getElementById('end').textContent") ==
               "The board has ended with exit code " + status + ".";
  }
  bool FullScreen(bool wanted) {
    const std::string size = wanted ? "screen.width" : "640";
    return browser.waitFor(std::string("(document.fullscreenElement !== null) === ") + (wanted ? "true" : "false") +
                               " && document.getElementById('board').width === " + size,
                           10s);
  }
  bool AltEnter() {
    return browser.down(Key::Alt, webharness::kAlt) && browser.press(Key::Enter, webharness::kAlt) &&
           browser.up(Key::Alt);
  }

  static std::unique_ptr<PageServer> server;
  Browser browser;
  std::optional<xharness::WindowPixels> lastPicture;
};

std::unique_ptr<PageServer> WebBoard::server;

// The page of the board with faults, whose line input finds no memory for its copies of the screen.
class WebBoardWithoutImageMemory : public WebBoard {
 protected:
  static void SetUpTestSuite() {
    Screen_InitTables();
    faultyServer = std::make_unique<PageServer>(DISPATCH_WEB_FAULTY_BOARD);
  }
  static void TearDownTestSuite() { faultyServer.reset(); }

  void SetUp() override { OpenAtTheFirstScreen(faultyServer->address() + "?fault=image-copy"); }

  static std::unique_ptr<PageServer> faultyServer;
};

std::unique_ptr<PageServer> WebBoardWithoutImageMemory::faultyServer;

TEST_F(WebBoard, FirstScreenMatchesTheExpectedBoard) {
  const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  size_t lastDifferences = 0;
  EXPECT_TRUE(ShootUntil([&](const xharness::WindowPixels& shot) {
    lastDifferences = window_cells::Differences(shot, want, IsClockField);
    return lastDifferences == 0;
  })) << lastDifferences
      << " pixels differ from the expected board";
  std::string clock;
  EXPECT_TRUE(ShootUntil([&](const xharness::WindowPixels& shot) {
    clock = TextOf(shot, 1, 28, 18);
    return xharness::matchesWhole(clock, R"(CLOCK - ([1-9]|1[0-9]|2[0-4]) : [0-5]  [0-9]  ?)");
  })) << "clock field reads \""
      << clock << "\"";
  EXPECT_EQ(browser.evaluate("document.title"), "Untitled");
  EXPECT_EQ(browser.evaluate("crossOriginIsolated"), "true");

  // DISPATCH_SCREENSHOT names a file for the canvas's picture of the first screen with every cell whole.
  if (const char* screenshotFile = std::getenv("DISPATCH_SCREENSHOT")) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(xharness::waitUntil(
        [&] {
          const std::optional<xharness::WindowPixels> shot = browser.canvasPixels(&png);
          return shot && shot->width == window_cells::kWidth &&
                 window_cells::Differences(*shot, want, IsClockField) == 0 &&
                 xharness::matchesWhole(TextOf(*shot, 1, 28, 18), R"(CLOCK - ([1-9]|1[0-9]|2[0-4]) : [0-5]  [0-9]  ?)");
        },
        10s));
    std::ofstream(screenshotFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
}

// "9" changes one cell, the speed's digit: the canvas then shows the whole image, though only the
// rows that changed were handed to it.
TEST_F(WebBoard, AfterOneChangedCellTheCanvasShowsTheWholeImage) {
  expected::Screen screen = expected::FirstPassScreen();
  screen.put(2, 28, expected::SpeedField(2), expected::kWhite);
  const std::vector<uint32_t> want = window_cells::Render(screen);
  ASSERT_TRUE(browser.type("9"));
  size_t lastDifferences = 0;
  EXPECT_TRUE(ShootUntil([&](const xharness::WindowPixels& shot) {
    lastDifferences = window_cells::Differences(shot, want, IsClockField);
    return lastDifferences == 0;
  })) << lastDifferences
      << " pixels differ from the board at speed 2";
}

TEST_F(WebBoard, CursorKeysSpeedAndParkingWithItsNotice) {
  ASSERT_TRUE(browser.type("6"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return IsMark(picture, 12, 35) && CellOf(picture, 12, 34).character == '+';
  })) << "the cursor did not move right:"
      << LastRows(11, 13);
  ASSERT_TRUE(browser.type("9"));
  EXPECT_TRUE(ShowsText(2, 28, expected::SpeedField(2))) << LastRows(2, 2);
  ASSERT_TRUE(browser.type("2"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 14, 35); }))
      << "the cursor did not move two rows down:" << LastRows(12, 15);
  ASSERT_TRUE(browser.type("A"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 25, 1, 8) == "101 HERE" && CellOf(picture, 25, 1).color == expected::kGreen &&
           IsMark(picture, 14, 35);
  })) << "unit 101 did not park at the cursor:"
      << LastRows(24, 26);
}

TEST_F(WebBoard, TypedCallShowsOnTheCallBoardAndEraseRemovesIt) {
  ASSERT_TRUE(browser.type("K"));
  ASSERT_TRUE(ShowsText(19, 1, "CALL 1,2,3? ")) << LastRows(19, 19);
  // Each field is typed once its prompt shows, as an operator does: the protocol types the whole call in
  // a few milliseconds, which is more than the 15-key queue holds while the program waits between polls.
  ASSERT_TRUE(browser.type("2") && browser.press(Key::Enter));
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << LastRows(19, 20);
  ASSERT_TRUE(browser.type("FIRE") && browser.press(Key::Enter));
  ASSERT_TRUE(ShowsText(21, 1, "TYPE-? ")) << LastRows(19, 21);
  ASSERT_TRUE(browser.type("HOUSE") && browser.press(Key::Enter));
  ASSERT_TRUE(ShowsText(22, 1, "UNITS-? ")) << LastRows(19, 22);
  ASSERT_TRUE(browser.type("222") && browser.press(Key::Enter));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 19, 66, 15) == "PLACE-FIRE     " && TextOf(picture, 20, 66, 15) == "TYPE -HOUSE    " &&
           TextOf(picture, 21, 66, 15) == "UNITS-222 _ _ _" && IsMark(picture, 12, 34);
  })) << "the call did not reach slot 2:"
      << LastRows(18, 22);

  ASSERT_TRUE(browser.type("L2") && browser.press(Key::Enter));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 19, 66, 15) == "PLACE-         " && TextOf(picture, 20, 66, 15) == "TYPE -         " &&
           TextOf(picture, 21, 66, 15) == "UNITS-_ _ _ _ _";
  })) << "the erase did not empty slot 2:"
      << LastRows(18, 22);
}

TEST_F(WebBoard, TabAndBackspaceEditTheFieldAtAPrompt) {
  ASSERT_TRUE(browser.type("K2") && browser.press(Key::Enter));
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << LastRows(19, 21);
  ASSERT_TRUE(browser.type("FIRX") && browser.press(Key::Backspace) && browser.type("E"));
  ASSERT_TRUE(browser.press(Key::Tab) && browser.type("S"));
  EXPECT_TRUE(ShowsText(20, 9, "FIRE    S")) << "Backspace or Tab did not edit the field:" << LastRows(20, 20);
  ASSERT_TRUE(browser.press(Key::Enter));
  ASSERT_TRUE(ShowsText(21, 1, "TYPE-? ")) << LastRows(20, 22);
  // The browser's focus stays on the page: Tab moved no focus out of it.
  EXPECT_EQ(browser.evaluate("document.activeElement.id"), "board");
}

TEST_F(WebBoard, CtrlGAtAPromptRingsTheBellThroughWebAudioAndStoresNothing) {
  ASSERT_TRUE(browser.type("K2") && browser.press(Key::Enter));
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << LastRows(19, 21);
  ASSERT_TRUE(browser.down(Key::Ctrl, webharness::kCtrl) && browser.press(Key::Character('g'), webharness::kCtrl) &&
              browser.up(Key::Ctrl));
  // The bell's 200 ms of tone reach the page in buffers of 512 samples at 22,050 a second.
  EXPECT_TRUE(browser.waitFor("Module.page.figures.soundMs >= 200", 5s))
      << browser.evaluate("Module.page.figures.soundMs").value_or("no figure") << " ms of sound";
  EXPECT_LT(std::stod(browser.evaluate("Module.page.figures.soundMs").value_or("0")), 200 + 512 * 1000.0 / 22050);
  ASSERT_TRUE(browser.type("FIRE"));
  EXPECT_TRUE(ShowsText(20, 9, "FIRE")) << "the bell took a column of the field:" << LastRows(20, 20);
}

TEST_F(WebBoard, ErrorBoxShowsTheReportEscapeDoesNothingYesGoesOnNoEndsWithZero) {
  ASSERT_TRUE(browser.type("99999999999"));  // speed 12
  ASSERT_TRUE(ShowsText(2, 28, expected::SpeedField(12))) << LastRows(2, 2);
  ASSERT_TRUE(browser.type("8"));  // row 0
  ASSERT_TRUE(browser.waitFor("document.getElementById('box').open", 10s)) << "no error box";
  // Off the grid both the new mark (line 116) and the wiping of the old one at the start of the next
  // pass (line 64) fail; which the box reports first depends on where in its pass the key was read.
  EXPECT_EQ(BoxPart("h1"), "Unhandled Error #5");
  const std::optional<std::string> first = BoxPart("pre");
  const std::string line116 = "Line:116\nIllegal function call\nContinue?";
  const std::string line64 = "Line:64\nIllegal function call\nContinue?";
  ASSERT_TRUE(first == line116 || first == line64) << first.value_or("no text");
  EXPECT_EQ(browser.evaluate("[...document.querySelectorAll('#box button')].map((b) => b.textContent).join()"),
            "Yes,No");

  // Escape, twice, leaves the box up; a board key typed into it does not reach the board, where "2"
  // would bring the cursor back onto the grid and end the reports.
  ASSERT_TRUE(browser.press(Key::Escape) && browser.press(Key::Escape) && browser.type("2"));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(BoxOpen()) << "Escape closed the box";
  EXPECT_EQ(BoxesShown(), "1");

  // The canvas is still presented behind the box.
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 12, 34) == false; }));

  ASSERT_TRUE(browser.click("#box button:first-child"));
  ASSERT_TRUE(browser.waitFor("Module.page.figures.boxes === 2 && document.getElementById('box').open", 10s))
      << "Yes did not go on to the next report";
  // Yes went on with the statements after the failed one, to the other placement off the grid.
  EXPECT_EQ(BoxPart("h1"), "Unhandled Error #5");
  EXPECT_EQ(BoxPart("pre"), *first == line116 ? line64 : line116);
  ASSERT_TRUE(browser.click("#box button:last-child"));
  EXPECT_TRUE(EndsWith("0"));
  EXPECT_FALSE(BoxOpen());
}

TEST_F(WebBoard, AltEnterEntersAndLeavesFullScreenAndTheBrowsersEscapeIsFollowed) {
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(true)) << "Alt+Enter did not enter full screen";
  // The picture lies on a surface of the screen's size.
  EXPECT_EQ(browser.evaluate("document.getElementById('board').height"), browser.evaluate("screen.height"));
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(false)) << "the second Alt+Enter did not go back to the window";
  // The new video mode is drawn whole.
  const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  EXPECT_TRUE(ShootUntil([&](const xharness::WindowPixels& picture) {
    return window_cells::Differences(picture, want, IsClockField) == 0;
  })) << "the window's picture is not the whole first screen";

  // Full screen left with the browser's own Escape: the board's cycle follows it back to the window,
  // so that the next Alt+Enter enters full screen again.
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(true));
  ASSERT_TRUE(browser.press(Key::Escape));
  ASSERT_TRUE(FullScreen(false)) << "Escape did not leave full screen";
  ASSERT_TRUE(AltEnter());
  EXPECT_TRUE(FullScreen(true)) << "the board's cycle did not follow the browser out of full screen";
}

// Yes in full screen leaves the browser's full screen, and the board's own state follows it: the next
// video mode is the window's.
TEST_F(WebBoard, YesToTheErrorBoxInFullScreenTakesTheBoardBackToTheWindow) {
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(true)) << "Alt+Enter did not enter full screen";
  ASSERT_TRUE(browser.type("999999999998"));  // speed 12, then row 0
  ASSERT_TRUE(browser.waitFor("document.getElementById('box').open", 10s)) << "no error box";
  ASSERT_TRUE(browser.click("#box button:first-child"));
  EXPECT_TRUE(FullScreen(false)) << "Yes did not take the board back to the window";
}

TEST_F(WebBoard, BreakEndsTheBoardWithStatusZero) {
  ASSERT_TRUE(browser.down(Key::Ctrl, webharness::kCtrl) && browser.press(Key::Break, webharness::kCtrl) &&
              browser.up(Key::Ctrl));
  EXPECT_TRUE(EndsWith("0")) << browser.evaluate("document.getElementById('end').textContent").value_or("");
  // Ended means ended: the last picture stays, and a key changes nothing.
  const std::optional<xharness::WindowPixels> last = browser.canvasPixels();
  ASSERT_TRUE(last && browser.type("6"));
  std::this_thread::sleep_for(300ms);
  const std::optional<xharness::WindowPixels> after = browser.canvasPixels();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->pixels, last->pixels);
}

TEST_F(WebBoard, AFloodOfKeysIntoTheThreePromptsOfACallLeavesThemWorking) {
  ASSERT_TRUE(browser.type("K2") && browser.press(Key::Enter));
  std::string flood;
  while (flood.size() < 500) flood += "Main St, Oak Way ";
  const struct {
    int row;
    const char* prompt;
  } kPrompts[] = {{20, "PLACE-? "}, {21, "TYPE-? "}, {22, "UNITS-? "}};
  for (const auto& prompt : kPrompts) {
    ASSERT_TRUE(ShowsText(prompt.row, 1, prompt.prompt)) << LastRows(19, 23);
    ASSERT_TRUE(browser.type(flood));
    // The queue holds 15 keys: an Enter typed into a full queue is lost, so it is typed until it counts.
    bool ended = false;
    for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
      ASSERT_TRUE(browser.press(Key::Enter));
      ended = ShootUntil(
          [&](const xharness::WindowPixels& picture) {
            return prompt.row == 22
                       ? IsMark(picture, 12, 34)
                       : TextOf(picture, prompt.row + 1, 1, 6) == std::string(kPrompts[prompt.row - 19].prompt, 6);
          },
          3s);
    }
    ASSERT_TRUE(ended) << "the prompt on row " << prompt.row << " did not end:" << LastRows(19, 23);
  }
  // Erased again, the call leaves the first screen as it was, but for the clock.
  ASSERT_TRUE(browser.type("L2") && browser.press(Key::Enter));
  const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  EXPECT_TRUE(ShootUntil([&](const xharness::WindowPixels& shot) {
    return window_cells::Differences(shot, want, IsClockField) == 0;
  })) << "the erased call left something behind:"
      << LastRows(1, 30);
}

TEST_F(WebBoard, TheBrowsersOwnKeysDoNotActOnThePage) {
  ASSERT_TRUE(browser.evaluate(
      "(window.stillThisPage = true, window.keysPrevented = [], "
      "window.addEventListener('keydown', (e) => keysPrevented.push(e.key + ':' + e.defaultPrevented)), true)"));
  // Reload, help, back, focus moves, the menu bar and the bookmark of the page.
  ASSERT_TRUE(browser.press(Key::F5) && browser.press(Key::F1) && browser.press(Key::Backspace) &&
              browser.press(Key::Tab) && browser.press(Key::Character('f'), webharness::kAlt) &&
              browser.press(Key::Character('d'), webharness::kCtrl));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(browser.evaluate("window.stillThisPage === true"), "true") << "the page was left or reloaded";
  EXPECT_EQ(browser.evaluate("keysPrevented.join()"), "F5:true,F1:true,Backspace:true,Tab:true,f:true,d:true");
  EXPECT_EQ(browser.evaluate("document.activeElement.id"), "board");
  ASSERT_TRUE(browser.type("6"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 12, 35); }))
      << "the board no longer takes keys";
}

// The call's first prompt needs two copies of the screen; the first cannot be made. The critical box
// holds the board until its OK, and the board then ends with the critical error's status.
TEST_F(WebBoardWithoutImageMemory, ShowsTheCriticalBoxAndEndsWithStatusOneAfterOk) {
  ASSERT_TRUE(browser.type("K"));
  ASSERT_TRUE(browser.waitFor("document.getElementById('box').open", 10s)) << "no box for the snapshot";
  EXPECT_EQ(BoxPart("h1"), "Critical Error #16");
  EXPECT_EQ(BoxPart("pre"), "Out of memory");
  EXPECT_EQ(browser.evaluate("[...document.querySelectorAll('#box button')].map((b) => b.textContent).join()"), "OK");
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(browser.evaluate("document.body.dataset.exitCode"), "undefined") << "the board ended before the OK";
  ASSERT_TRUE(browser.press(Key::Enter));
  EXPECT_TRUE(EndsWith("1")) << browser.evaluate("document.getElementById('end').textContent").value_or("");
  EXPECT_FALSE(BoxOpen());
}

// The page opened at the address's pace, which each test names.
class PacedWebBoard : public WebBoard {
 protected:
  void SetUp() override {}

  void OpenAtPace(const std::string& pace) { OpenAtTheFirstScreen(server->address() + "?pace=" + pace); }

  // The processor time of this test's browser's renderers: the page's among them, the others idle.
  static double RendererSeconds() {
    double seconds = 0;
    for (const int renderer : process_times::Descendants(getpid(), "--type=renderer")) {
      seconds += process_times::ProcessSeconds(renderer).value_or(0);
    }
    return seconds;
  }
};

// What the page may take of a core at pace 20: unlimited, the program thread alone takes a whole one.
constexpr double kMostOfACoreAtPace20 = 0.25;

TEST_F(PacedWebBoard, ClockKeepsToThePaceOfTheAddressWhileThePageRests) {
  ASSERT_NO_FATAL_FAILURE(OpenAtPace("20"));
  // Untouched: reading the canvas is work of the page's too.
  const double rendererBefore = RendererSeconds();
  const auto restStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(5s);
  const double restSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - restStart).count();
  EXPECT_LT((RendererSeconds() - rendererBefore) / restSeconds, kMostOfACoreAtPace20);
  const std::optional<board_clock::PaceReading> reading =
      board_clock::MeasurePace([&] { return browser.canvasPixels(); }, 10s);
  ASSERT_TRUE(reading) << "the clock's minutes did not change twice:" << LastRows(1, 2);
  EXPECT_TRUE(reading->Allows(20, 0.01)) << reading->passesPerSecond() << " passes a second over " << reading->seconds
                                         << " s, give or take " << reading->uncertaintySeconds << " s";
}

// At one pass a second a key waits up to a second for its pass; a prompt's keys wait for none.
TEST_F(PacedWebBoard, KeysReachTheBoardAndAPromptTakesThemAtOnceAtALowPace) {
  ASSERT_NO_FATAL_FAILURE(OpenAtPace("1"));
  ASSERT_TRUE(browser.type("6"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 12, 35); }))
      << "the cursor did not move right:" << LastRows(11, 13);
  ASSERT_TRUE(browser.type("K"));
  ASSERT_TRUE(ShowsText(19, 1, "CALL 1,2,3? ")) << LastRows(19, 19);
  ASSERT_TRUE(browser.type("2") && browser.press(Key::Enter));
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << LastRows(19, 20);
  ASSERT_TRUE(browser.type("ABCDEFGHI"));
  EXPECT_TRUE(ShootUntil(
      [](const xharness::WindowPixels& picture) { return TextOf(picture, 20, 1, 17) == "PLACE-? ABCDEFGHI"; }, 5s))
      << "the prompt's keys waited for passes:" << LastRows(20, 20);
}

// The control shows the address's pace, and a new one typed into it applies from the next pass.
TEST_F(PacedWebBoard, PaceControlShowsThePaceAndAppliesANewOne) {
  ASSERT_NO_FATAL_FAILURE(OpenAtPace("1"));
  EXPECT_EQ(browser.evaluate("document.getElementById('pace').value"), "1");
  ASSERT_TRUE(browser.click("#pace") && browser.type("000") && browser.press(Key::Tab));
  EXPECT_EQ(browser.evaluate("document.getElementById('pace').value"), "1000");
  std::optional<int> before;
  ASSERT_TRUE(ShootUntil(
      [&](const xharness::WindowPixels& picture) { return (before = board_clock::MinutesOf(picture)).has_value(); }));
  std::this_thread::sleep_for(2s);
  std::optional<int> after;
  ASSERT_TRUE(ShootUntil(
      [&](const xharness::WindowPixels& picture) { return (after = board_clock::MinutesOf(picture)).has_value(); }));
  // 400 board minutes in 2 s at 1,000 passes a second, against less than one at 1.
  EXPECT_GE((*after - *before + board_clock::kMinutesPerDay) % board_clock::kMinutesPerDay, 100) << LastRows(1, 1);
}

TEST_F(PacedWebBoard, BadPaceInTheAddressIsSaidUnderTheBoardWhichDoesNotStart) {
  ASSERT_TRUE(browser.open(server->address() + "?pace=0"));
  ASSERT_TRUE(browser.waitFor("document.body.dataset.exitCode === '64'", 30s)) << browser.log();
  EXPECT_EQ(browser.evaluate("document.getElementById('end').textContent"),
            "dispatch-board: --pace must be 1 to 100000 (passes a second) or unlimited, not \"0\" "
            "The board has ended with exit code 64.");
  EXPECT_EQ(browser.evaluate("Module.page.figures.firstPictureMs"), "null");
}

}  // namespace
