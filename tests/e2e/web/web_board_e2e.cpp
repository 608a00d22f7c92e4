// What only the web page has, in a real Chromium: Tab and Backspace kept on the page, the bell through Web
// Audio, the HTML box that keeps Escape and the board's keys and is answered by clicks, the browser's full
// screen entered and left and Yes to the box there, the last picture kept after the end, the browser's own
// keys kept from it, the pace of the address and of the page's pace control, and the painter of a browser
// without Atomics.waitAsync.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "e2e/board/running_board.h"
#include "e2e/web/web_board.h"
#include "support/board_clock.h"

namespace {

using namespace std::chrono_literals;
using e2e::Picture;
using webharness::Key;
using window_cells::TextOf;

class WebBoard : public e2e::TargetTest<e2e::WebBoard> {
 protected:
  WebBoard() : TargetTest(e2e::Platform::Web) {}
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBoard()); }

  webharness::PageBrowser& browser() { return driver().browser(); }
  std::optional<std::string> BoxesShown() { return browser().evaluate("Module.page.figures.boxes"); }
  bool FullScreen(bool wanted) {
    const std::string size = wanted ? "Math.round(screen.width * devicePixelRatio)" : "640";
    return browser().waitFor(std::string("(document.fullscreenElement !== null) === ") + (wanted ? "true" : "false") +
                                 " && document.getElementById('board').width === " + size,
                             10s);
  }
  bool AltEnter() { return board->press(e2e::NamedKey::Enter, e2e::kAlt); }
};

TEST_F(WebBoard, TabAndBackspaceEditTheFieldAtAPrompt) {
  ASSERT_TRUE(board->type("K") && TypeField(19, e2e::kSlotPrompt, "2")) << Rows(19, 21);
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << Rows(19, 21);
  ASSERT_TRUE(board->type("FIRX") && board->press(e2e::NamedKey::Backspace) && board->type("E"));
  ASSERT_TRUE(board->press(e2e::NamedKey::Tab) && board->type("S"));
  EXPECT_TRUE(ShowsText(20, 9, "FIRE    S")) << "Backspace or Tab did not edit the field:" << Rows(20, 20);
  ASSERT_TRUE(board->press(e2e::NamedKey::Enter));
  ASSERT_TRUE(ShowsText(21, 1, "TYPE-? ")) << Rows(20, 22);
  // The browser's focus stays on the page: Tab moved no focus out of it.
  EXPECT_EQ(browser().evaluate("document.activeElement.id"), "board");
}

TEST_F(WebBoard, CtrlGAtAPromptRingsTheBellThroughWebAudioAndStoresNothing) {
  ASSERT_TRUE(board->type("K") && TypeField(19, e2e::kSlotPrompt, "2")) << Rows(19, 21);
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << Rows(19, 21);
  ASSERT_TRUE(board->press('g', e2e::kCtrl));
  // The bell's 200 ms of tone reach the page in buffers of 512 samples at 22,050 a second.
  EXPECT_TRUE(browser().waitFor("Module.page.figures.soundMs >= 200", 5s))
      << browser().evaluate("Module.page.figures.soundMs").value_or("no figure") << " ms of sound";
  EXPECT_LT(std::stod(browser().evaluate("Module.page.figures.soundMs").value_or("0")), 200 + 512 * 1000.0 / 22050);
  ASSERT_TRUE(board->type("FIRE"));
  EXPECT_TRUE(ShowsText(20, 9, "FIRE")) << "the bell took a column of the field:" << Rows(20, 20);
}

// The box is the page's own: Escape does nothing there, the board's keys typed into it do not reach the
// board, the board goes on being shown behind it, and a click on its buttons answers.
TEST_F(WebBoard, ErrorBoxKeepsEscapeAndTheBoardsKeysAndIsAnsweredByClicks) {
  ASSERT_TRUE(MoveTheCursorOffTheGrid());
  const std::optional<e2e::Box> first = board->waitBox(e2e::kAppearDeadline);
  ASSERT_TRUE(first) << "no error box:\n" << board->log();

  // Escape, twice, leaves the box up; "2" typed into it would bring the cursor back onto the grid and end
  // the reports, had it reached the board.
  ASSERT_TRUE(browser().press(Key::Escape) && browser().press(Key::Escape) && browser().type("2"));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(board->boxOpen()) << "Escape closed the box";
  EXPECT_EQ(BoxesShown(), "1");
  EXPECT_TRUE(ShootUntil([](const Picture& picture) { return !IsMark(picture, 12, 34); }));

  ASSERT_TRUE(browser().click("#box button:first-child"));
  const std::optional<e2e::Box> next = board->waitBox(e2e::kAppearDeadline);
  ASSERT_TRUE(next) << "Yes did not go on to the next report";
  EXPECT_NE(next->text, first->text);
  ASSERT_TRUE(browser().click("#box button:last-child"));
  ExpectEnd(0);
  EXPECT_FALSE(board->boxOpen());
}

TEST_F(WebBoard, AltEnterEntersAndLeavesFullScreenAndTheBrowsersEscapeIsFollowed) {
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(true)) << "Alt+Enter did not enter full screen";
  // The picture lies on a surface of the screen's size in the device's pixels.
  EXPECT_EQ(browser().evaluate("document.getElementById('board').height"),
            browser().evaluate("Math.round(screen.height * devicePixelRatio)"));
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(false)) << "the second Alt+Enter did not go back to the window";
  // The new video mode is drawn whole.
  size_t differences = 0;
  EXPECT_TRUE(ShowsTheFirstScreen(&differences))
      << "the window's picture is not the whole first screen: " << differences << " pixels differ";

  // Full screen left with the browser's own Escape: the board's cycle follows it back to the window,
  // so that the next Alt+Enter enters full screen again.
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(true));
  ASSERT_TRUE(browser().press(Key::Escape));
  ASSERT_TRUE(FullScreen(false)) << "Escape did not leave full screen";
  ASSERT_TRUE(AltEnter());
  EXPECT_TRUE(FullScreen(true)) << "the board's cycle did not follow the browser out of full screen";
}

// Yes in full screen leaves the browser's full screen, and the board's own state follows it: the next
// video mode is the window's.
TEST_F(WebBoard, YesToTheErrorBoxInFullScreenTakesTheBoardBackToTheWindow) {
  ASSERT_TRUE(AltEnter());
  ASSERT_TRUE(FullScreen(true)) << "Alt+Enter did not enter full screen";
  // Speed 12, then row 0, typed at once: in full screen the canvas is of the screen's size, which no shot
  // of the board's screen waits for.
  ASSERT_TRUE(board->type("999999999998"));
  ASSERT_TRUE(board->waitBox(e2e::kAppearDeadline)) << "no error box:\n" << board->log();
  ASSERT_TRUE(browser().click("#box button:first-child"));
  EXPECT_TRUE(FullScreen(false)) << "Yes did not take the board back to the window";
}

// Ended means ended: the page keeps the last picture, and a key changes nothing.
TEST_F(WebBoard, AfterBreakThePageKeepsTheLastPictureAndTakesNoKey) {
  ASSERT_TRUE(board->press(e2e::NamedKey::Pause, e2e::kCtrl));
  ExpectEnd(0);
  const std::optional<Picture> last = board->shoot();
  ASSERT_TRUE(last && board->type("6"));
  std::this_thread::sleep_for(300ms);
  const std::optional<Picture> after = board->shoot();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->pixels, last->pixels);
}

TEST_F(WebBoard, TheBrowsersOwnKeysDoNotActOnThePage) {
  ASSERT_TRUE(browser().evaluate(
      "(window.stillThisPage = true, window.keysPrevented = [], "
      "window.addEventListener('keydown', (e) => keysPrevented.push(e.key + ':' + e.defaultPrevented)), true)"));
  // Reload, help, back, focus moves, the menu bar and the bookmark of the page.
  ASSERT_TRUE(browser().press(Key::F5) && browser().press(Key::F1) && browser().press(Key::Backspace) &&
              browser().press(Key::Tab) && browser().press(Key::Character('f'), webharness::kAlt) &&
              browser().press(Key::Character('d'), webharness::kCtrl));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(browser().evaluate("window.stillThisPage === true"), "true") << "the page was left or reloaded";
  EXPECT_EQ(browser().evaluate("keysPrevented.join()"), "F5:true,F1:true,Backspace:true,Tab:true,f:true,d:true");
  EXPECT_EQ(browser().evaluate("document.activeElement.id"), "board");
  ASSERT_TRUE(board->type("6"));
  EXPECT_TRUE(ShowsMarkAt(12, 35)) << "the board no longer takes keys";
}

// A browser without Atomics.waitAsync, in the page and in each of its workers: the painter looks for each
// request every few milliseconds instead, and the board is shown and driven to its end as anywhere.
class WebBoardWithoutWaitAsync : public WebBoard {
 protected:
  void SetUp() override {
    const std::string withoutWaitAsync = "delete Atomics.waitAsync;";
    ASSERT_TRUE(browser().runBeforeEachPage(withoutWaitAsync) && browser().runBeforeEachWorker(withoutWaitAsync));
    ASSERT_NO_FATAL_FAILURE(StartBoard());
  }
};

TEST_F(WebBoardWithoutWaitAsync, ThePainterShowsTheFirstScreenAKeyAndTheEnd) {
  size_t differences = 0;
  EXPECT_TRUE(ShowsTheFirstScreen(&differences))
      << differences << " pixels differ from the expected board:" << Rows(1, 30);
  ASSERT_TRUE(board->type("6"));
  EXPECT_TRUE(ShowsMarkAt(12, 35)) << "the cursor did not move right:" << Rows(11, 13);
  ASSERT_TRUE(board->press(e2e::NamedKey::Pause, e2e::kCtrl));
  ExpectEnd(0);
}

// The page opened with a pace in its address, its "pace" parameter, which the page hands the program as
// its --pace.
class PacedWebBoard : public WebBoard {
 protected:
  void SetUp() override {}

  void OpenAtPace(const std::string& pace) {
    driver().startAt("?pace=" + pace);
    ASSERT_TRUE(board->waitWindow()) << "no picture of the board:\n" << board->log();
    ASSERT_TRUE(ShowsMarkAt(12, 34)) << "the board's first pass did not show:" << Rows(1, 30);
  }

  // The clock's minutes now, and how many passed by a while later.
  std::optional<int> Minutes() {
    std::optional<int> minutes;
    ShootUntil([&](const Picture& picture) { return (minutes = board_clock::MinutesOf(picture)).has_value(); });
    return minutes;
  }
  std::optional<int> MinutesPassedIn(xharness::Milliseconds interval) {
    const std::optional<int> before = Minutes();
    std::this_thread::sleep_for(interval);
    const std::optional<int> after = Minutes();
    if (!before || !after) return std::nullopt;
    return (*after - *before + board_clock::kMinutesPerDay) % board_clock::kMinutesPerDay;
  }
};

// The control shows the address's pace, at which the board runs, and a new one typed into it applies from
// the next pass.
TEST_F(PacedWebBoard, PaceControlShowsThePaceOfTheAddressAndAppliesANewOne) {
  ASSERT_NO_FATAL_FAILURE(OpenAtPace("1"));
  EXPECT_EQ(browser().evaluate("document.getElementById('pace').value"), "1");
  // A minute of the board's clock is five passes: at most one in 2 s at one pass a second.
  const std::optional<int> atOne = MinutesPassedIn(2s);
  ASSERT_TRUE(atOne) << Rows(1, 1);
  EXPECT_LE(*atOne, 1) << "the board did not run at the address's pace";
  ASSERT_TRUE(browser().click("#pace") && browser().type("000") && browser().press(Key::Tab));
  EXPECT_EQ(browser().evaluate("document.getElementById('pace').value"), "1000");
  // 400 board minutes in 2 s at 1,000 passes a second.
  const std::optional<int> atAThousand = MinutesPassedIn(2s);
  ASSERT_TRUE(atAThousand) << Rows(1, 1);
  EXPECT_GE(*atAThousand, 100) << Rows(1, 1);
}

// The address's pace is checked as the program's --pace: a bad one is said under the board, which does not
// start.
TEST_F(PacedWebBoard, BadPaceInTheAddressIsSaidUnderTheBoardWhichDoesNotStart) {
  driver().startAt("?pace=0");
  ExpectEnd(64, 30s);
  EXPECT_EQ(browser().evaluate("document.getElementById('end').textContent"),
            "dispatch-board: --pace must be 1 to 100000 (passes a second) or unlimited, not \"0\" "
            "The board has ended with exit code 64.");
  EXPECT_FALSE(board->windowShown());
}

}  // namespace
