// The board's scenarios in each of the three browser engines the page is tested in (Chromium, Firefox,
// WebKitGTK): the first screen read back from the canvas, keys, a call typed and erased, the error box
// answered, full screen in and out, and Break with its code.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "harness/browser_harness.h"
#include "support/window_cells.h"

namespace {

using namespace std::chrono_literals;
using webharness::Engine;
using webharness::Key;
using webharness::PageServer;
using window_cells::CellOf;
using window_cells::TextOf;

bool IsClockField(int row, int column) { return row == 1 && column >= 28 && column <= 45; }

class WebEngine : public ::testing::TestWithParam<Engine> {
 protected:
  static void SetUpTestSuite() {
    Screen_InitTables();
    server = std::make_unique<PageServer>(DISPATCH_WEB_BOARD);
  }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    browser = webharness::StartBrowser(GetParam());
    ASSERT_TRUE(browser->open(server->address())) << browser->log();
    // The page compiles its WebAssembly and starts its workers first, which takes a while on a busy machine.
    ASSERT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 12, 34); }, 30s))
        << "no cursor mark at row 12, column 34: "
        << browser->evaluate("document.getElementById('end').textContent").value_or("") << LastRows(1, 30)
        << browser->log();
  }

  template <class Wanted>
  bool ShootUntil(Wanted wanted, xharness::Milliseconds timeout = 10s) {
    return xharness::waitUntil(
        [&] {
          lastPicture = browser->canvasPixels();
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
  bool Chord(const Key& modifier, int bit, const Key& key) {
    return browser->down(modifier, bit) && browser->press(key, bit) && browser->up(modifier);
  }
  bool FullScreen(bool wanted) {
    return browser->waitFor(std::string("(document.fullscreenElement !== null) === ") + (wanted ? "true" : "false") +
                                " && document.getElementById('board').width === " + (wanted ? "screen.width" : "640"),
                            10s);
  }
  bool EndsWith(const std::string& code) {
    return browser->waitFor("document.body.dataset.exitCode === '" + code + "'", 10s) &&
           browser->evaluate("document.getElementById('end').textContent") ==
               "The board has ended with exit code " + code + ".";
  }

  static std::unique_ptr<PageServer> server;
  std::unique_ptr<webharness::PageBrowser> browser;
  std::optional<xharness::WindowPixels> lastPicture;
};

std::unique_ptr<PageServer> WebEngine::server;

TEST_P(WebEngine, FirstScreenFromTheCanvas) {
  const std::vector<uint32_t> want = window_cells::Render(expected::FirstPassScreen());
  size_t lastDifferences = 0;
  EXPECT_TRUE(ShootUntil([&](const xharness::WindowPixels& shot) {
    lastDifferences = window_cells::Differences(shot, want, IsClockField);
    return lastDifferences == 0;
  })) << lastDifferences
      << " pixels differ from the expected board";
  EXPECT_EQ(browser->evaluate("document.title"), "Untitled — Dispatch board");
}

TEST_P(WebEngine, KeysMoveTheCursorChangeTheSpeedAndParkAUnit) {
  ASSERT_TRUE(browser->type("6"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 12, 35); }))
      << LastRows(11, 13);
  ASSERT_TRUE(browser->type("9"));
  EXPECT_TRUE(ShowsText(2, 28, expected::SpeedField(2))) << LastRows(2, 2);
  ASSERT_TRUE(browser->type("2A"));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 25, 1, 8) == "101 HERE" && IsMark(picture, 14, 35);
  })) << LastRows(24, 26);
}

TEST_P(WebEngine, ACallTypedAndErased) {
  ASSERT_TRUE(browser->type("K"));
  ASSERT_TRUE(ShowsText(19, 1, "CALL 1,2,3? ")) << LastRows(19, 19);
  ASSERT_TRUE(browser->type("2") && browser->press(Key::Enter));
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << LastRows(19, 20);
  ASSERT_TRUE(browser->type("FIRE") && browser->press(Key::Enter));
  ASSERT_TRUE(ShowsText(21, 1, "TYPE-? ")) << LastRows(19, 21);
  ASSERT_TRUE(browser->type("HOUSE") && browser->press(Key::Enter));
  ASSERT_TRUE(ShowsText(22, 1, "UNITS-? ")) << LastRows(19, 22);
  ASSERT_TRUE(browser->type("222") && browser->press(Key::Enter));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 19, 66, 15) == "PLACE-FIRE     " && TextOf(picture, 21, 66, 15) == "UNITS-222 _ _ _";
  })) << LastRows(18, 22);
  ASSERT_TRUE(browser->type("L2") && browser->press(Key::Enter));
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) {
    return TextOf(picture, 19, 66, 15) == "PLACE-         " && TextOf(picture, 21, 66, 15) == "UNITS-_ _ _ _ _";
  })) << LastRows(18, 22);
}

// Escape does nothing, Yes goes on to the next report, No ends the board with code 0.
TEST_P(WebEngine, TheErrorBoxAnsweredYesThenNo) {
  ASSERT_TRUE(browser->type("999999999998"));
  ASSERT_TRUE(browser->waitFor("document.getElementById('box').open", 10s)) << "no error box";
  EXPECT_EQ(browser->evaluate("document.querySelector('#box h1').textContent"), "Unhandled Error #5");
  ASSERT_TRUE(browser->press(Key::Escape));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(browser->evaluate("document.getElementById('box').open"), "true") << "Escape closed the box";
  ASSERT_TRUE(browser->press(Key::Enter));
  ASSERT_TRUE(browser->waitFor("Module.page.figures.boxes === 2 && document.getElementById('box').open", 10s))
      << "Yes did not go on to the next report";
  ASSERT_TRUE(browser->type("n"));
  EXPECT_TRUE(EndsWith("0"));
}

TEST_P(WebEngine, AltEnterEntersAndLeavesFullScreen) {
  ASSERT_TRUE(Chord(Key::Alt, webharness::kAlt, Key::Enter));
  ASSERT_TRUE(FullScreen(true)) << "Alt+Enter did not enter full screen";
  ASSERT_TRUE(Chord(Key::Alt, webharness::kAlt, Key::Enter));
  ASSERT_TRUE(FullScreen(false)) << "the second Alt+Enter did not go back to the window";
  EXPECT_TRUE(ShootUntil([](const xharness::WindowPixels& picture) { return IsMark(picture, 12, 34); }));
}

TEST_P(WebEngine, BreakEndsTheBoardWithCodeZero) {
  ASSERT_TRUE(Chord(Key::Ctrl, webharness::kCtrl, Key::Break));
  EXPECT_TRUE(EndsWith("0")) << browser->evaluate("document.getElementById('end').textContent").value_or("");
}

// WebKitGTK as it starts without its switch: the page says that the browser lacks SharedArrayBuffer,
// and how a WebKitGTK browser gives it.
TEST(WebKitWithoutItsSwitch, SaysThatTheBrowserGivesNoSharedArrayBuffer) {
  PageServer server(DISPATCH_WEB_BOARD);
  webharness::WebKitBrowser browser(webharness::WebKitBrowser::SharedMemory::Off);
  ASSERT_TRUE(browser.open(server.address())) << browser.log();
  ASSERT_TRUE(browser.waitFor("document.body.dataset.problem === 'true'", 10s))
      << browser.evaluate("document.getElementById('end').textContent").value_or("");
  const std::string said = browser.evaluate("document.getElementById('end').textContent").value_or("");
  EXPECT_NE(said.find("This browser does not give the page SharedArrayBuffer"), std::string::npos) << said;
  EXPECT_NE(said.find("JSC_useSharedArrayBuffer=1"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(, WebEngine, ::testing::Values(Engine::Chromium, Engine::Firefox, Engine::WebKit),
                         [](const auto& run) { return std::string(webharness::EngineName(run.param)); });

}  // namespace
