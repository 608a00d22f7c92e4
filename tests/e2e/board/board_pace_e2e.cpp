// The board at a pace in a real X server: its clock against a measured real interval with the process's
// processor time meanwhile, keys on the board and at a prompt at a low pace, a bad value's line (of the
// pace or the scale) and status before SDL starts, and the answers to --help and --version.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/board_clock.h"
#include "support/board_window_fixture.h"
#include "support/process_times.h"

namespace {

using namespace std::chrono_literals;
using board_window::kAppearDeadline;

// What the board may take of a core at pace 20: unlimited, its program thread alone takes a whole one.
constexpr double kMostOfACoreAtPace20 = 0.25;
constexpr xharness::Milliseconds kPaceReading = 10s;
constexpr xharness::Milliseconds kEndDeadline = 10s;

class PacedBoard : public board_window::WindowFixture {
 protected:
  void Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    Screen_InitTables();
    std::vector<std::string> entries{"SDL_AUDIODRIVER=dummy"};
    entries.insert(entries.end(), environment.begin(), environment.end());
    run.emplace(DISPATCH_BOARD_BINARY, arguments, x.environment(entries));
    window = x.findWindow("Untitled", kAppearDeadline);
    ASSERT_TRUE(window) << run->stderrText();
    ASSERT_TRUE(x.focus(*window));
    ASSERT_TRUE(ShowsMarkAt(12, 34)) << "the board's first pass did not show:" << Rows(1, 30);
  }

  void TearDown() override {
    if (run && run->isRunning() && window && x.closeWindow(*window)) {
      EXPECT_EQ(run->waitExit(kEndDeadline), 0);
    }
  }

  std::optional<xharness::ProgramRun> run;
};

TEST_F(PacedBoard, ClockKeepsToThePaceFromTheEnvironmentWhileTheProcessRests) {
  ASSERT_NO_FATAL_FAILURE(Start({}, {"DISPATCH_PACE=20"}));
  const std::optional<double> processBefore = process_times::ProcessSeconds(run->pid());
  const std::optional<board_clock::PaceReading> reading =
      board_clock::MeasurePace([&] { return Shoot(); }, kPaceReading);
  const std::optional<double> processAfter = process_times::ProcessSeconds(run->pid());
  ASSERT_TRUE(reading) << "the clock's minutes did not change twice:" << Rows(1, 2);
  EXPECT_TRUE(reading->Allows(20, 0.01)) << reading->passesPerSecond() << " passes a second over " << reading->seconds
                                         << " s, give or take " << reading->uncertaintySeconds << " s";
  ASSERT_TRUE(processBefore && processAfter);
  EXPECT_LT((*processAfter - *processBefore) / reading->seconds, kMostOfACoreAtPace20);
}

// At one pass a second a key waits up to a second for its pass; a prompt's keys wait for none, since no
// pass runs while it reads them.
TEST_F(PacedBoard, KeysReachTheBoardAndAPromptTakesThemAtOnceAtALowPace) {
  ASSERT_NO_FATAL_FAILURE(Start({"--pace", "1"}));
  ASSERT_TRUE(x.type("6"));
  EXPECT_TRUE(ShowsMarkAt(12, 35)) << "the cursor did not move right:" << Rows(11, 13);
  ASSERT_TRUE(x.type("K"));
  ASSERT_TRUE(ShowsText(19, 1, "CALL 1,2,3? ")) << Rows(19, 19);
  ASSERT_TRUE(x.type("2") && x.key("Return"));
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << Rows(20, 20);
  // Nine letters, as many as the call board shows beside "PLACE-".
  ASSERT_TRUE(TypeBurst("ABCDEFGHI"));
  EXPECT_TRUE(ShowsText(20, 1, "PLACE-? ABCDEFGHI", 5s)) << "the prompt's keys waited for passes:" << Rows(20, 20);
  ASSERT_TRUE(x.key("Return") && x.type("FIRE") && x.key("Return") && x.type("222") && x.key("Return"));
  EXPECT_TRUE(ShowsText(19, 66, "PLACE-ABCDEFGHI")) << "the call did not reach slot 2:" << Rows(18, 22);
  EXPECT_TRUE(ShowsMarkAt(12, 35));
}

struct BadStart {
  const char* name;
  std::vector<std::string> arguments;
  const char* environment;
  const char* line;
};

class BadValue : public ::testing::TestWithParam<BadStart> {};

// Without a display SDL could not start (status 100): the value is checked before it.
TEST_P(BadValue, EndsWithItsLineAndStatus64BeforeSdlStarts) {
  const BadStart& bad = GetParam();
  xharness::ProgramRun run(DISPATCH_BOARD_BINARY, bad.arguments, {"DISPLAY", bad.environment});
  EXPECT_EQ(run.waitExit(kEndDeadline), 64);
  EXPECT_EQ(run.stderrText(), std::string(bad.line) + "\n");
  EXPECT_EQ(run.stdoutText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    PacedBoard, BadValue,
    ::testing::Values(
        BadStart{"Zero",
                 {"--pace", "0"},
                 "DISPATCH_PACE",
                 "dispatch-board: --pace must be 1 to 100000 (passes a second) or unlimited, not \"0\""},
        BadStart{"AboveTheRange",
                 {"--pace=100001"},
                 "DISPATCH_PACE",
                 "dispatch-board: --pace must be 1 to 100000 (passes a second) or unlimited, not \"100001\""},
        BadStart{"Missing",
                 {"--pace"},
                 "DISPATCH_PACE",
                 "dispatch-board: --pace must be 1 to 100000 (passes a second) or unlimited, and has no value"},
        BadStart{"Variable",
                 {},
                 "DISPATCH_PACE=-3",
                 "dispatch-board: DISPATCH_PACE must be 1 to 100000 (passes a second) or unlimited, not \"-3\""},
        BadStart{"ScaleAboveTheRange",
                 {"--scale", "9"},
                 "DISPATCH_SCALE",
                 "dispatch-board: --scale must be 1 to 8 (each pixel shown as N x N), not \"9\""},
        BadStart{"ScaleVariable",
                 {},
                 "DISPATCH_SCALE=0",
                 "dispatch-board: DISPATCH_SCALE must be 1 to 8 (each pixel shown as N x N), not \"0\""}),
    [](const ::testing::TestParamInfo<BadStart>& bad) { return std::string(bad.param.name); });

TEST(PacedBoardAnswers, HelpAndVersionAnswerOnTheStandardOutputAndEnd) {
  xharness::ProgramRun help(DISPATCH_BOARD_BINARY, {"--help"}, {"DISPLAY"});
  EXPECT_EQ(help.waitExit(kEndDeadline), 0);
  EXPECT_EQ(help.stdoutText().rfind("Usage: dispatch-board [--pace N] [--scale N] [--help] [--version]\n", 0), 0u)
      << help.stdoutText();
  xharness::ProgramRun version(DISPATCH_BOARD_BINARY, {"--version", "--pace", "20"}, {"DISPLAY"});
  EXPECT_EQ(version.waitExit(kEndDeadline), 0);
  EXPECT_TRUE(xharness::matchesWhole(version.stdoutText(), "dispatch-board [0-9]+\\.[0-9]+\\.[0-9]+\nLicence: .*\n"))
      << version.stdoutText();
  EXPECT_EQ(version.stderrText(), "");
}

}  // namespace
