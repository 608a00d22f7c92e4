// The board at a pace on every target: its clock against a measured real interval with the processor time
// it takes while it rests, keys on the board and at a prompt at a low pace, and a bad value of the pace or
// the scale answered as its user reads it, after which the board ends with status 64 and shows no window.
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/board/running_board.h"
#include "support/board_clock.h"

namespace {

using namespace std::chrono_literals;
using e2e::NamedKey;
using e2e::Platform;

// What the board may take of a core at pace 20: unlimited, its program thread alone takes a whole one.
constexpr double kMostOfACoreAtPace20 = 0.25;
constexpr xharness::Milliseconds kRest = 5s;
constexpr xharness::Milliseconds kPaceReading = 10s;
// A board closed between its passes ends its sleep at once: it closes within the target's deadline.
class PacedBoard : public e2e::BoardScenario {};

// The pace from the environment. Untouched while the processor time is read: on the page, reading the
// canvas is work of the page's too.
TEST_P(PacedBoard, ClockKeepsToThePaceWhileTheBoardRests) {
  ASSERT_NO_FATAL_FAILURE(StartBoard({e2e::Program::Board, {}, {"DISPATCH_PACE=20"}}));
  const std::optional<double> before = board->processorSeconds();
  const auto restStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(kRest);
  const double restSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - restStart).count();
  const std::optional<double> after = board->processorSeconds();
  ASSERT_TRUE(before && after) << "no processor time of the board:\n" << board->log();
  EXPECT_LT((*after - *before) / restSeconds, kMostOfACoreAtPace20);

  const std::optional<board_clock::PaceReading> reading =
      board_clock::MeasurePace([&] { return board->shoot(); }, kPaceReading);
  ASSERT_TRUE(reading) << "the clock's minutes did not change twice:" << Rows(1, 2);
  EXPECT_TRUE(reading->Allows(20, 0.01)) << reading->passesPerSecond() << " passes a second over " << reading->seconds
                                         << " s, give or take " << reading->uncertaintySeconds << " s";
}

// The pace from the command line. At one pass a second a key waits up to a second for its pass; a prompt's
// keys wait for none, since no pass runs while it reads them.
TEST_P(PacedBoard, KeysReachTheBoardAndAPromptTakesThemAtOnceAtALowPace) {
  ASSERT_NO_FATAL_FAILURE(StartBoard({e2e::Program::Board, {"--pace", "1"}, {}}));
  ASSERT_TRUE(board->type("6"));
  EXPECT_TRUE(ShowsMarkAt(12, 35)) << "the cursor did not move right:" << Rows(11, 13);
  ASSERT_TRUE(board->type("K"));
  ASSERT_TRUE(TypeField(19, e2e::kSlotPrompt, "2")) << Rows(19, 19);
  ASSERT_TRUE(ShowsText(20, 1, "PLACE-? ")) << Rows(20, 20);
  // Nine letters, as many as the call board shows beside "PLACE-", as fast as the target takes them.
  ASSERT_TRUE(board->flood("ABCDEFGHI"));
  EXPECT_TRUE(ShowsText(20, 1, "PLACE-? ABCDEFGHI", 5s)) << "the prompt's keys waited for passes:" << Rows(20, 20);
  ASSERT_TRUE(board->press(NamedKey::Enter) && TypeField(21, "TYPE-? ", "FIRE") && TypeField(22, "UNITS-? ", "222"));
  EXPECT_TRUE(ShowsText(19, 66, "PLACE-ABCDEFGHI")) << "the call did not reach slot 2:" << Rows(18, 22);
  EXPECT_TRUE(ShowsMarkAt(12, 35));
}

// Not in WebKitGTK: its page's process takes about 0.8 of a core while the board rests at pace 20 (its
// page's thread and Xvfb's software OpenGL compositing each picture), far over the bound here.
INSTANTIATE_TEST_SUITE_P(, PacedBoard, e2e::OnTargetsBut("WebWebKit"), e2e::TargetName);

struct BadStart {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  const char* line;  // a pattern of the answer
  std::vector<Platform> platforms;
};

class BadOptionValue : public e2e::BoardScenarioWith<BadStart> {};

TEST_P(BadOptionValue, IsAnsweredWithItsLineAndEndsWithStatus64WithoutAWindow) {
  board->start({e2e::Program::Board, ThisCase().arguments, ThisCase().environment});
  ExpectAnswerAndEnd(ThisCase().line, AnswerStream::Errors, 64);
}

// The range is checked alike everywhere: its edges and a missing value on one target; the scale's the same
// way as the pace's.
const BadStart kBadStarts[] = {
    {"Zero",
     {"--pace", "0"},
     {},
     R"(dispatch-board: --pace must be 1 to 100000 \(passes a second\) or unlimited, not "0")",
     {}},
    {"Variable",
     {},
     {"DISPATCH_PACE=-3"},
     R"(dispatch-board: DISPATCH_PACE must be 1 to 100000 \(passes a second\) or unlimited, not "-3")",
     {}},
    {"AboveTheRange",
     {"--pace=100001"},
     {},
     R"(dispatch-board: --pace must be 1 to 100000 \(passes a second\) or unlimited, not "100001")",
     {Platform::X11}},
    {"Missing",
     {"--pace"},
     {},
     R"(dispatch-board: --pace must be 1 to 100000 \(passes a second\) or unlimited, and has no value)",
     {Platform::X11}},
    {"ScaleAboveTheRange",
     {"--scale", "9"},
     {},
     R"(dispatch-board: --scale must be 1 to 8 \(each pixel shown as N x N\), not "9")",
     {}},
    {"ScaleVariable",
     {},
     {"DISPATCH_SCALE=0"},
     R"(dispatch-board: DISPATCH_SCALE must be 1 to 8 \(each pixel shown as N x N\), not "0")",
     {Platform::X11}},
};

INSTANTIATE_TEST_SUITE_P(, BadOptionValue, e2e::CasesOnTargets(kBadStarts), e2e::TargetAndCaseName<BadStart>);

}  // namespace
