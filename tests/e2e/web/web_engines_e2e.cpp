// What the page needs of each of the three browser engines beyond the board's scenarios, which run on
// each as a target of its own (Web, WebFirefox, WebWebKit): the browser's full screen entered and left
// by Alt+Enter, and WebKitGTK as it starts without its switch, which gives the page no shared memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/browser_harness.h"
#include "support/window_cells.h"

namespace {

using namespace std::chrono_literals;
using webharness::Engine;
using webharness::Key;
using webharness::PageServer;

bool IsMark(const xharness::WindowPixels& picture, int row, int column) {
  const window_cells::WindowCell cell = window_cells::CellOf(picture, row, column);
  return cell.character == 'O' && cell.color == expected::kRed;
}

class WebEngine : public ::testing::TestWithParam<Engine> {
 protected:
  static void SetUpTestSuite() {
    Screen_InitTables();
    server = std::make_unique<PageServer>(DISPATCH_WEB_BOARD);
  }
  static void TearDownTestSuite() { server.reset(); }

  bool ShowsTheMark() {
    return xharness::waitUntil(
        [&] {
          const auto picture = browser->canvasPixels();
          return picture && picture->width == window_cells::kWidth && picture->height == window_cells::kHeight &&
                 IsMark(*picture, 12, 34);
        },
        30s, 50ms);
  }
  bool AltEnter() {
    return browser->down(Key::Alt, webharness::kAlt) && browser->press(Key::Enter, webharness::kAlt) &&
           browser->up(Key::Alt);
  }
  bool FullScreen(bool wanted) {
    return browser->waitFor(std::string("(document.fullscreenElement !== null) === ") + (wanted ? "true" : "false") +
                                " && document.getElementById('board').width === " + (wanted ? "screen.width" : "640"),
                            10s);
  }

  static std::unique_ptr<PageServer> server;
  std::unique_ptr<webharness::PageBrowser> browser = webharness::StartBrowser(GetParam());
};

std::unique_ptr<PageServer> WebEngine::server;

TEST_P(WebEngine, AltEnterEntersTheBrowsersFullScreenAndLeavesIt) {
  ASSERT_TRUE(browser->open(server->address())) << browser->log();
  ASSERT_TRUE(ShowsTheMark()) << browser->log();
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(true)) << "Alt+Enter did not enter full screen";
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(false)) << "the second Alt+Enter did not go back to the window";
  EXPECT_TRUE(ShowsTheMark()) << "the window's picture is not the board's";
}

INSTANTIATE_TEST_SUITE_P(, WebEngine, ::testing::Values(Engine::Chromium, Engine::Firefox, Engine::WebKit),
                         [](const auto& run) { return std::string(webharness::EngineName(run.param)); });

// The page says that the browser gives it no SharedArrayBuffer, and how a WebKitGTK browser gives it.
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

}  // namespace
