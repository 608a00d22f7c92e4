// Failures the board cannot go on from, in a test build of it whose input-method support, worker threads
// or image-copy storage fail on demand: a start-up that stops silently with its own status, a worker
// thread that cannot be created, which ends the start-up with status 1, and a line input without memory
// for its screen copies, which shows the critical box and ends with status 1 once it is answered.
#include <string>

#include "reliability_board.h"

namespace {

using namespace std::chrono_literals;
using reliability::RunningBoard;

struct StartupFailure {
  const char* name;
  const char* fault;
  int exitStatus;          // as Linux keeps it: the low 8 bits
  const char* stderrText;  // what the failure says, if anything
};

std::string FailureName(const ::testing::TestParamInfo<StartupFailure>& failure) { return failure.param.name; }

// The input-method support stops the start-up silently with its own status. When a worker thread is
// refused the start-up says why and ends with status 1; when the timer thread is the one refused, the
// program thread already runs the board: it is stopped before the start-up returns, or the process
// would not end. Neither opens the window.
class StartupThatFails : public ::testing::TestWithParam<StartupFailure> {};

TEST_P(StartupThatFails, EndsWithItsStatusAndNoWindow) {
  const StartupFailure& failure = GetParam();
  xharness::XServer x;
  xharness::ProgramRun run(
      reliability::FaultyBoardUnderTest(), {},
      x.environment({"SDL_AUDIODRIVER=dummy", std::string("DISPATCH_TEST_FAULT=") + failure.fault}));
  EXPECT_EQ(run.waitExit(reliability::kAppearDeadline), failure.exitStatus);
  EXPECT_EQ(run.stdoutText(), "");
  EXPECT_EQ(run.stderrText(), failure.stderrText);
  EXPECT_TRUE(x.windowsMatching("Untitled").empty());
}

constexpr const char* kNoThread = "Unable to create thread: no thread for this test\n";

INSTANTIATE_TEST_SUITE_P(Startup, StartupThatFails,
                         ::testing::Values(StartupFailure{"CompositionStrip", "composition-strip", 601 % 256, ""},
                                           StartupFailure{"InputMethodInit", "input-method", 602 % 256, ""},
                                           StartupFailure{"ProgramThread", "program-thread", 1, kNoThread},
                                           StartupFailure{"TimerThread", "timer-thread", 1, kNoThread}),
                         FailureName);

class LineInputWithoutMemory : public RunningBoard {
 protected:
  // The call's first prompt needs two copies of the screen; the first cannot be made.
  void OpenTheCriticalBox() {
    ASSERT_NO_FATAL_FAILURE(Start(reliability::FaultyBoardUnderTest(), {"DISPATCH_TEST_FAULT=image-copy"}));
    ASSERT_TRUE(ShowsMarkAt(12, 34)) << "the board did not start:" << Rows(1, 30);
    ASSERT_TRUE(x.type("K"));
    box = x.findWindow("Critical Error #16", reliability::kAppearDeadline);
    ASSERT_TRUE(box) << "no box for the snapshot that could not be made";
  }

  void AnswerOkAndExpectStatusOne() {
    ASSERT_TRUE(x.focus(*box));
    ASSERT_TRUE(x.key("Return"));
    EXPECT_EQ(run->waitExit(reliability::kAppearDeadline), 1);
    EXPECT_EQ(run->stdoutText(), "");
    EXPECT_EQ(run->stderrText(), "");
  }

  std::optional<xharness::WindowId> box;
};

TEST_F(LineInputWithoutMemory, ShowsTheCriticalBoxAndEndsWithStatusOneAfterOk) {
  ASSERT_NO_FATAL_FAILURE(OpenTheCriticalBox());
  EXPECT_FALSE(run->waitExit(500ms)) << "the process ended before the box was answered";
  EXPECT_TRUE(x.windowExists(*window));
  AnswerOkAndExpectStatusOne();
}

// The close box starts the shutdown, which waits for the program thread; that thread ends the process
// itself once the box is answered, with the critical error's status.
TEST_F(LineInputWithoutMemory, CloseBoxWhileTheBoxIsOpenStillEndsWithStatusOne) {
  ASSERT_NO_FATAL_FAILURE(OpenTheCriticalBox());
  ASSERT_TRUE(x.closeWindow(*window));
  EXPECT_FALSE(run->waitExit(500ms)) << "the process ended before the box was answered";
  AnswerOkAndExpectStatusOne();
}

}  // namespace
