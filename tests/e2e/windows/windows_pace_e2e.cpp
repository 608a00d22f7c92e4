// The Windows board at a pace under Wine: its clock against a measured real interval with the process's
// processor time meanwhile, keys on the board and at a prompt at a low pace, and the boxes that answer a
// bad value of the pace or the scale (ending with code 64) and --version, since the program has no
// console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/board_clock.h"
#include "support/process_times.h"
#include "windows_board.h"

namespace {

using namespace std::chrono_literals;
using windows_board::WindowsBoard;

// What the board may take of a core at pace 20: unlimited, its program thread alone takes a whole one.
constexpr double kMostOfACoreAtPace20 = 0.25;
constexpr xharness::Milliseconds kPaceReading = 10s;

class PacedWindowsBoard : public WindowsBoard {
 protected:
  // The box the program answers its command line with: its text, then OK, then the program's end.
  void ExpectAnswerBoxAndEnd(const std::string& textPattern, uint32_t code) {
    const std::optional<xharness::WindowsWindow> shown =
        run->waitWindow([](const xharness::WindowsWindow& report) { return report.caption == "Dispatch board"; },
                        windows_board::kFirstWindowDeadline);
    ASSERT_TRUE(shown) << "no box captioned \"Dispatch board\":\n" << run->log();
    EXPECT_TRUE(xharness::matchesWhole(shown->text, textPattern)) << shown->text;
    EXPECT_EQ(shown->buttons, std::vector<std::string>{"OK"});
    const std::optional<xharness::WindowId> box = x.findWindow("Dispatch board", board_window::kAppearDeadline);
    ASSERT_TRUE(box);
    ASSERT_TRUE(x.focus(*box));
    ASSERT_TRUE(x.key("Return"));
    ExpectEndsWithCode(code);
    for (const xharness::WindowsWindow& shownWindow : run->windows()) EXPECT_NE(shownWindow.caption, "Untitled");
    ExpectNothingWritten();
  }
};

TEST_F(PacedWindowsBoard, ClockKeepsToThePaceWhileTheProcessRests) {
  ASSERT_NO_FATAL_FAILURE(StartBoard({}, {"--pace", "20"}));
  // The board is a process that Wine started below the launcher.
  const std::vector<int> boards = process_times::Descendants(getpid(), "dispatch-board.exe");
  ASSERT_EQ(boards.size(), 1u) << "no single process of the board under Wine";
  const std::optional<double> processBefore = process_times::ProcessSeconds(boards.front());
  const std::optional<board_clock::PaceReading> reading =
      board_clock::MeasurePace([&] { return Shoot(); }, kPaceReading);
  const std::optional<double> processAfter = process_times::ProcessSeconds(boards.front());
  ASSERT_TRUE(reading) << "the clock's minutes did not change twice:" << Rows(1, 2);
  EXPECT_TRUE(reading->Allows(20, 0.01)) << reading->passesPerSecond() << " passes a second over " << reading->seconds
                                         << " s, give or take " << reading->uncertaintySeconds << " s";
  ASSERT_TRUE(processBefore && processAfter);
  EXPECT_LT((*processAfter - *processBefore) / reading->seconds, kMostOfACoreAtPace20);
}

// At one pass a second a key waits up to a second for its pass; a prompt's keys wait for none.
TEST_F(PacedWindowsBoard, KeysReachTheBoardAndAPromptTakesThemAtOnceAtALowPace) {
  ASSERT_NO_FATAL_FAILURE(StartBoard({"DISPATCH_PACE=1"}));
  ASSERT_TRUE(x.type("6"));
  EXPECT_TRUE(ShowsMarkAt(12, 35)) << "the cursor did not move right:" << Rows(11, 13);
  ASSERT_TRUE(x.type("K"));
  ASSERT_TRUE(ShowsText(19, 1, "CALL 1,2,3? ")) << Rows(19, 19);
  ASSERT_TRUE(x.type("2") && x.key("Return"));
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << Rows(20, 20);
  ASSERT_TRUE(TypeBurst("ABCDEFGHI"));
  EXPECT_TRUE(ShowsText(20, 1, "PLACE-? ABCDEFGHI", 5s)) << "the prompt's keys waited for passes:" << Rows(20, 20);
}

TEST_F(PacedWindowsBoard, BadValueIsAnsweredInABoxAndEndsWithCode64) {
  ASSERT_NO_FATAL_FAILURE(Launch(DISPATCH_WINDOWS_BOARD, {}, {"--pace", "0"}));
  ExpectAnswerBoxAndEnd("dispatch-board: --pace must be 1 to 100000 \\(passes a second\\) or unlimited, not \"0\"\n?",
                        64);
}

TEST_F(PacedWindowsBoard, BadScaleIsAnsweredInABoxAndEndsWithCode64) {
  ASSERT_NO_FATAL_FAILURE(Launch(DISPATCH_WINDOWS_BOARD, {}, {"--scale=9"}));
  ExpectAnswerBoxAndEnd("dispatch-board: --scale must be 1 to 8 \\(each pixel shown as N x N\\), not \"9\"\n?", 64);
}

TEST_F(PacedWindowsBoard, VersionIsAnsweredInABox) {
  ASSERT_NO_FATAL_FAILURE(Launch(DISPATCH_WINDOWS_BOARD, {}, {"--version"}));
  ExpectAnswerBoxAndEnd("dispatch-board [0-9]+\\.[0-9]+\\.[0-9]+\nLicence: [^\n]+\n?", 0);
}

}  // namespace
