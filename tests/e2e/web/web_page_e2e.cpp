// The page as its users meet it, in a real Chromium: the box keeps every key from the browser and the
// focus among its buttons, a page that cannot start says why, the end is shown plainly with its code and
// reason, the help, the loading line, the focus hint, the title and the icon, and a screen reader's view
// of the board (the accessibility tree).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "e2e/web/web_board.h"
#include "harness/browser_harness.h"
#include "support/window_cells.h"

namespace {

using namespace std::chrono_literals;
using webharness::Browser;
using webharness::Key;
using webharness::PageServer;

constexpr const char* kBoxOpen = "document.getElementById('box').open";
constexpr const char* kEndText = "document.getElementById('end').textContent";

// A test's name from a text: its letters and digits, every other character an underscore.
std::string NameOf(std::string text) {
  for (char& c : text) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return text;
}

bool IsMark(const xharness::WindowPixels& picture, int row, int column) {
  const window_cells::WindowCell cell = window_cells::CellOf(picture, row, column);
  return cell.character == 'O' && cell.color == expected::kRed;
}

// A page of the board in a browser of its own: opened at the first screen, driven, its end awaited.
class Page {
 public:
  explicit Page(const webharness::BrowserOptions& options = {}) : browser(options) {}

  // Opens the page and waits for the board's first pass: the red cursor mark at row 12, column 34.
  bool openAtTheFirstScreen(const std::string& address) {
    return browser.open(address) && xharness::waitUntil(
                                        [&] {
                                          const auto picture = browser.canvasPixels();
                                          return picture && picture->width == window_cells::kWidth &&
                                                 picture->height == window_cells::kHeight && IsMark(*picture, 12, 34);
                                        },
                                        30s, 50ms);
  }
  // From speed 1 at row 12: speed 12, then up to row 0, where the cursor mark cannot be placed.
  bool openTheErrorBox() { return browser.type("999999999998") && browser.waitFor(kBoxOpen, 10s); }
  bool pressBreak() {
    return browser.down(Key::Ctrl, webharness::kCtrl) && browser.press(Key::Break, webharness::kCtrl) &&
           browser.up(Key::Ctrl);
  }
  bool altEnter() {
    return browser.down(Key::Alt, webharness::kAlt) && browser.press(Key::Enter, webharness::kAlt) &&
           browser.up(Key::Alt);
  }
  bool ended() { return browser.waitFor("document.body.dataset.exitCode !== undefined", 10s); }
  std::string text(const std::string& expression) { return browser.evaluate(expression).value_or("(none)"); }

  Browser browser;
};

class WebPage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Screen_InitTables();
    server = std::make_unique<PageServer>(DISPATCH_WEB_BOARD);
  }
  static void TearDownTestSuite() { server.reset(); }

  static std::unique_ptr<PageServer> server;
  Page page;
  Browser& browser = page.browser;
};

std::unique_ptr<PageServer> WebPage::server;

// The box's rule, that no reflexive key ends the board, holds for the browser's keys too: reload,
// the menu bar, help.
TEST_F(WebPage, WhileTheBoxIsUpTheBrowsersKeysDoNotActOnThePage) {
  ASSERT_TRUE(page.openAtTheFirstScreen(server->address()));
  ASSERT_TRUE(page.openTheErrorBox()) << "no error box";
  ASSERT_TRUE(browser.evaluate(
      "(window.stillThisPage = true, window.keysPrevented = [], "
      "window.addEventListener('keydown', (e) => keysPrevented.push(e.key + ':' + e.defaultPrevented)), true)"));
  ASSERT_TRUE(browser.press(Key::F5) && browser.press(Key::Character('r'), webharness::kCtrl) &&
              browser.press(Key::Character('f'), webharness::kAlt) && browser.press(Key::F1));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(browser.evaluate("window.stillThisPage === true"), "true") << "the page was left or reloaded";
  EXPECT_EQ(browser.evaluate("keysPrevented.join()"), "F5:true,r:true,f:true,F1:true");
  EXPECT_EQ(browser.evaluate(kBoxOpen), "true");
}

// The box takes the first letters of its buttons bare, as the X11 box does: with Alt, Ctrl or Meta
// they do nothing.
TEST_F(WebPage, TheBoxTakesItsLettersBareOnly) {
  ASSERT_TRUE(page.openAtTheFirstScreen(server->address()));
  ASSERT_TRUE(page.openTheErrorBox()) << "no error box";
  ASSERT_TRUE(
      browser.press(Key::Character('n'), webharness::kAlt) && browser.press(Key::Character('y'), webharness::kCtrl) &&
      browser.press(Key::Character('n'), webharness::kCtrl) && browser.press(Key::Character('y'), webharness::kMeta));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(browser.evaluate(kBoxOpen), "true") << "a letter with a modifier answered the box";
  EXPECT_EQ(browser.evaluate("Module.page.figures.boxes"), "1");
  ASSERT_TRUE(browser.type("n"));
  EXPECT_TRUE(page.ended()) << "a bare N did not answer No";
  EXPECT_EQ(page.text(kEndText), "The board has ended with exit code 0.");
}

// With the browser's toolbar beside the page, Tab keeps to the box's buttons, and a click on the box off
// its buttons leaves the focus on one; a letter typed next answers the box, not the address bar.
TEST_F(WebPage, TabCyclesAmongTheBoxsButtonsInABrowsersWindow) {
  xharness::XServer display;
  Page windowed({display.display()});
  ASSERT_TRUE(windowed.openAtTheFirstScreen(server->address())) << windowed.browser.log();
  ASSERT_TRUE(windowed.openTheErrorBox()) << "no error box";
  const std::string focusedButton =
      "document.hasFocus() && document.activeElement.closest('#box') !== null ? "
      "document.activeElement.textContent : 'outside the box'";
  EXPECT_EQ(windowed.text(focusedButton), "Yes");
  const char* const kAfterEachTab[] = {"No", "Yes", "No", "Yes"};
  for (const char* const expected : kAfterEachTab) {
    ASSERT_TRUE(windowed.browser.press(Key::Tab));
    EXPECT_EQ(windowed.text(focusedButton), expected);
  }
  ASSERT_TRUE(windowed.browser.press(Key::Tab, webharness::kShift));
  EXPECT_EQ(windowed.text(focusedButton), "No");
  ASSERT_TRUE(windowed.browser.click("#box h1"));
  EXPECT_NE(windowed.text(focusedButton), "outside the box") << "a click on the box took the focus off its buttons";
  ASSERT_TRUE(windowed.browser.press(Key::Tab) && windowed.browser.press(Key::Tab));
  ASSERT_TRUE(windowed.browser.press(Key::Enter));
  EXPECT_TRUE(windowed.ended() || windowed.browser.waitFor("Module.page.figures.boxes === 2", 10s));
}

// A page that the browser will not let share memory says what is wrong, and what its server must send.
struct StartCase {
  const char* name;
  std::vector<std::string> headers;
  const char* says;
};
class WebPageServed : public WebPage, public ::testing::WithParamInterface<StartCase> {};

TEST_P(WebPageServed, WithoutIsolationSaysWhatTheServerMustSend) {
  PageServer plain(DISPATCH_WEB_BOARD, GetParam().headers);
  ASSERT_TRUE(browser.open(plain.address()));
  ASSERT_TRUE(browser.waitFor("document.body.dataset.problem === 'true'", 10s)) << page.text(kEndText);
  const std::string said = page.text(kEndText);
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
  EXPECT_NE(said.find("Cross-Origin-Opener-Policy: same-origin"), std::string::npos) << said;
  EXPECT_NE(said.find("Cross-Origin-Embedder-Policy: require-corp"), std::string::npos) << said;
  EXPECT_EQ(page.text("document.getElementById('loading').textContent"), "");
}

INSTANTIATE_TEST_SUITE_P(, WebPageServed,
                         ::testing::Values(StartCase{"NoHeaders", {}, "The server did not send the headers"},
                                           StartCase{"OpenerPolicyAlone",
                                                     {"Cross-Origin-Opener-Policy: same-origin"},
                                                     "The server did not send the headers"}),
                         [](const auto& run) { return std::string(run.param.name); });

TEST_F(WebPage, OpenedFromAFileSaysThatItMustBeServed) {
  ASSERT_TRUE(browser.open("file://" + std::string(DISPATCH_WEB_BOARD) + "/index.html"));
  ASSERT_TRUE(browser.waitFor("document.body.dataset.problem === 'true'", 10s)) << page.text(kEndText);
  EXPECT_NE(page.text(kEndText).find("This page must be served by a web server"), std::string::npos)
      << page.text(kEndText);
}

// A file of the page that its server does not have is named.
class WebPageWithoutAFile : public WebPage, public ::testing::WithParamInterface<const char*> {};

TEST_P(WebPageWithoutAFile, NamesTheFileThatCouldNotBeLoaded) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("web-page-without-" + std::to_string(getpid()) + "-" + GetParam());
  std::filesystem::remove_all(folder);
  std::filesystem::copy(DISPATCH_WEB_BOARD, folder);
  std::filesystem::remove(folder / GetParam());
  {
    PageServer partial(folder.string());
    ASSERT_TRUE(browser.open(partial.address()));
    EXPECT_TRUE(browser.waitFor("document.body.dataset.problem === 'true'", 20s)) << page.text(kEndText);
    EXPECT_EQ(page.text(kEndText), std::string("The page could not load ") + GetParam() + " from its server.");
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(, WebPageWithoutAFile,
                         ::testing::Values("dispatch-board.js", "dispatch-board.wasm", "dispatch-board.worker.js",
                                           "painter.js", "pace_control.js"),
                         [](const auto& run) { return NameOf(run.param); });

// The end shows the code and the reason: the program's last error line, or what a code without one means.
struct EndCase {
  const char* fault;
  const char* says;
};
class WebPageEnding : public WebPage, public ::testing::WithParamInterface<EndCase> {};

TEST_P(WebPageEnding, ShowsTheCodeAndTheReason) {
  e2e::WebBoard board;
  board.start({e2e::Program::BoardWithFaults, {}, {std::string("DISPATCH_TEST_FAULT=") + GetParam().fault}});
  ASSERT_TRUE(board.browser().waitFor("document.body.dataset.exitCode !== undefined", 10s)) << board.log();
  EXPECT_EQ(board.browser().evaluate(kEndText), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(
    , WebPageEnding,
    ::testing::Values(EndCase{"program-thread",
                              "Unable to create thread: no thread for this test The board has ended with exit code 1."},
                      EndCase{"composition-strip",
                              "The input-method strip could not be made. The board has ended with exit code 601."},
                      EndCase{"input-method",
                              "The input-method support could not start. The board has ended with exit code 602."}),
    [](const auto& run) { return NameOf(run.param.fault); });

// Ended in full screen, the page leaves it and shows the end plainly: the last picture dimmed, the end
// line, a button that starts a fresh board; and every worker of the page has ended, the painter too.
TEST_F(WebPage, TheEndLeavesFullScreenDimsThePictureEndsEveryWorkerAndOffersAFreshBoard) {
  ASSERT_TRUE(page.openAtTheFirstScreen(server->address()));
  EXPECT_GE(browser.workers().value_or(0), 4) << "the program's threads and the painter";
  ASSERT_TRUE(page.altEnter());
  ASSERT_TRUE(browser.waitFor("document.fullscreenElement !== null", 10s)) << "Alt+Enter did not enter full screen";
  ASSERT_TRUE(page.pressBreak());
  ASSERT_TRUE(page.ended());
  EXPECT_TRUE(browser.waitFor("document.fullscreenElement === null", 10s)) << "the end stayed in full screen";
  EXPECT_EQ(page.text(kEndText), "The board has ended with exit code 0.");
  EXPECT_EQ(page.text("getComputedStyle(document.getElementById('board')).filter"), "brightness(0.35)");
  EXPECT_EQ(page.text("document.getElementById('restart').hidden"), "false");
  EXPECT_TRUE(xharness::waitUntil([&] { return browser.workers() == 0; }, 10s))
      << browser.workers().value_or(-1) << " workers left";
  ASSERT_TRUE(browser.click("#restart"));
  EXPECT_TRUE(page.openAtTheFirstScreen(server->address())) << "no fresh board";
}

// While the program loads (here over a slow link), a line says so, and the board's 640 x 480 is kept
// from the start, with the black 640 x 400 start-up page at its top; the line goes with the first picture.
TEST_F(WebPage, ALoadingLineAndTheBoardsSizeFromTheStart) {
  ASSERT_TRUE(browser.command("Network.enable"));
  ASSERT_TRUE(browser.command("Network.emulateNetworkConditions",
                              R"({"offline":false,"latency":1500,"downloadThroughput":-1,"uploadThroughput":-1})"));
  ASSERT_TRUE(browser.command("Page.navigate", "{\"url\":\"" + server->address() + "\"}"));
  ASSERT_TRUE(browser.waitFor("document.getElementById('loading') !== null", 10s));
  EXPECT_EQ(page.text("document.getElementById('loading').textContent"), "Loading…");
  // The canvas's width and the frame's height, which keeps the picture's 4:3.
  const std::string frameSize =
      "document.getElementById('board').getBoundingClientRect().width + 'x' + "
      "document.getElementById('frame').getBoundingClientRect().height";
  EXPECT_EQ(page.text(frameSize), "640x480");
  EXPECT_EQ(page.text("document.getElementById('board').height"), "400");
  ASSERT_TRUE(browser.command("Network.emulateNetworkConditions",
                              R"({"offline":false,"latency":0,"downloadThroughput":-1,"uploadThroughput":-1})"));
  ASSERT_TRUE(browser.waitFor("Module.page.figures.firstPictureMs !== null", 30s));
  EXPECT_EQ(page.text("document.getElementById('loading').textContent"), "");
  EXPECT_EQ(page.text(frameSize), "640x480");
}

// What an operator finds on the page besides the board: its help with the keys and a full-screen button,
// the focus shown, the tab named after the caption, the icon, and a page made for any screen's width.
TEST_F(WebPage, HelpFullScreenButtonFocusHintTitleAndIcon) {
  ASSERT_TRUE(page.openAtTheFirstScreen(server->address()));
  const std::string help = page.text("document.getElementById('help').textContent");
  for (const char* const keys : {"2 4 6 8", "3 9", "A – J", "K", "L", "Alt+Enter", "Pause", "Break"}) {
    EXPECT_NE(help.find(keys), std::string::npos) << keys << " is missing from the help: " << help;
  }
  EXPECT_EQ(page.text("document.title"), "Untitled — Dispatch board");
  EXPECT_EQ(page.text("document.querySelector('link[rel=\"icon\"]').href.startsWith('data:image/png;base64,')"),
            "true");
  EXPECT_EQ(page.text("document.querySelector('meta[name=\"viewport\"]') !== null"), "true");
  // The canvas shows that it has the keys; with the focus elsewhere, the hint says where the keys go.
  EXPECT_EQ(page.text("document.activeElement.id + ' ' + getComputedStyle(document.activeElement).outlineStyle"),
            "board solid");
  EXPECT_EQ(page.text("document.getElementById('focus-hint').hidden"), "true");
  ASSERT_TRUE(browser.evaluate("document.getElementById('full-screen').focus()"));
  EXPECT_TRUE(browser.waitFor("document.getElementById('focus-hint').hidden === false", 5s));

  ASSERT_TRUE(browser.click("#full-screen"));
  EXPECT_TRUE(
      browser.waitFor("document.fullscreenElement !== null && document.getElementById('board').width === "
                      "screen.width",
                      10s))
      << "the full-screen button did not enter full screen";
  EXPECT_EQ(page.text("document.activeElement.id"), "board");
}

// A screen reader's view, as Chromium's accessibility tree holds it: the first screen as text, a prompt
// and a parked unit announced, and the box named by its caption and described by its text, its default
// button focused.
class AccessibilityTree {
 public:
  struct Node {
    std::string role;
    std::string name;
    std::string description;
    bool focused = false;
  };

  explicit AccessibilityTree(const std::string& reply) {
    const std::string start = "{\"nodeId\":";
    for (size_t at = reply.find(start); at != std::string::npos;) {
      const size_t next = reply.find(start, at + 1);
      const std::string node = reply.substr(at, next == std::string::npos ? std::string::npos : next - at);
      // Roles are of the type "role" or "internalRole" (StaticText).
      const size_t role = node.find("\"role\":{");
      nodes.push_back(
          {role == std::string::npos ? std::string() : Value(node.substr(role), "\"value\":\""),
           Value(node, "\"name\":{\"type\":\"computedString\",\"value\":\""),
           Value(node, "\"description\":{\"type\":\"computedString\",\"value\":\""),
           node.find(R"("name":"focused","value":{"type":"booleanOrUndefined","value":true})") != std::string::npos});
      at = next;
    }
  }
  const Node* find(const std::string& role, const std::string& nameHolds) const {
    for (const Node& node : nodes) {
      if (node.role == role && node.name.find(nameHolds) != std::string::npos) return &node;
    }
    return nullptr;
  }

 private:
  // The JSON string after opening, unescaped as far as the board's texts need.
  static std::string Value(const std::string& node, const std::string& opening) {
    const size_t at = node.find(opening);
    if (at == std::string::npos) return {};
    std::string value;
    for (size_t i = at + opening.size(); i < node.size() && node[i] != '"'; ++i) {
      if (node[i] == '\\' && i + 1 < node.size()) {
        ++i;
        value += node[i] == 'n' ? '\n' : node[i];
      } else {
        value += node[i];
      }
    }
    return value;
  }
  std::vector<Node> nodes;
};

TEST_F(WebPage, AScreenReaderReadsTheBoardHearsAPromptAndTheBox) {
  ASSERT_TRUE(page.openAtTheFirstScreen(server->address()));
  const auto tree = [&] { return AccessibilityTree(browser.command("Accessibility.getFullAXTree").value_or("")); };
  ASSERT_TRUE(browser.command("Accessibility.enable"));
  const std::string row3(expected::kMapRows[0].text);
  // The first screen whole: its map and the units' notices under the cursor.
  EXPECT_TRUE(xharness::waitUntil(
      [&] {
        const AccessibilityTree::Node* text = tree().find("StaticText", row3);
        return text != nullptr && text->name.find("\n222 HERE") != std::string::npos &&
               text->name.find("\n220S HERE") != std::string::npos;
      },
      10s))
      << "the first screen is not in the accessibility tree";
  EXPECT_NE(tree().find("StaticText", "CLOCK - "), nullptr);

  // The prompt is announced with what else changed: the cursor mark gives way to the units' marker.
  ASSERT_TRUE(browser.type("K"));
  EXPECT_TRUE(browser.waitFor("document.getElementById('screen-changes').textContent.endsWith('CALL 1,2,3?')", 10s))
      << page.text("document.getElementById('screen-changes').textContent");
  EXPECT_EQ(page.text("document.getElementById('screen-changes').getAttribute('aria-live')"), "polite");
  ASSERT_TRUE(browser.type("2"));
  EXPECT_TRUE(browser.waitFor("document.getElementById('screen-changes').textContent.endsWith('CALL 1,2,3? 2')", 10s))
      << page.text("document.getElementById('screen-changes').textContent");
  EXPECT_TRUE(xharness::waitUntil([&] { return tree().find("StaticText", "CALL 1,2,3? 2") != nullptr; }, 10s));
  ASSERT_TRUE(browser.press(Key::Enter) && browser.press(Key::Enter) && browser.press(Key::Enter) &&
              browser.press(Key::Enter));
  ASSERT_TRUE(xharness::waitUntil(
      [&] {
        const auto picture = browser.canvasPixels();
        return picture && picture->height == window_cells::kHeight && IsMark(*picture, 12, 34);
      },
      10s));

  // A unit parked at the cursor: its notice is announced.
  ASSERT_TRUE(browser.type("A"));
  EXPECT_TRUE(browser.waitFor("document.getElementById('screen-changes').textContent.includes('101 HERE')", 10s))
      << page.text("document.getElementById('screen-changes').textContent");

  ASSERT_TRUE(page.openTheErrorBox()) << "no error box";
  const AccessibilityTree withTheBox = tree();
  const AccessibilityTree::Node* box = withTheBox.find("dialog", "Unhandled Error #5");
  ASSERT_NE(box, nullptr) << "no dialog named by its caption";
  // The description is the text with its lines run together.
  EXPECT_TRUE(box->description == "Line:116 Illegal function call Continue?" ||
              box->description == "Line:64 Illegal function call Continue?")
      << box->description;
  const AccessibilityTree::Node* yes = withTheBox.find("button", "Yes");
  ASSERT_NE(yes, nullptr);
  EXPECT_TRUE(yes->focused) << "the default button has not the focus";
}

}  // namespace
