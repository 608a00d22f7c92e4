// Failures the board cannot go on from, in the test build of it whose input-method support, worker threads
// or image-copy storage fail on demand: a start-up that stops silently with its own code, a worker thread
// that cannot be created, which ends the start-up with status 1, a video driver that does not exist, and a
// line input without memory for its screen copies, which shows the critical box and ends with status 1
// once it is answered.
#include <string>
#include <vector>

#include "e2e/board/running_board.h"

namespace {

using namespace std::chrono_literals;
using e2e::Platform;

struct StartupFailure {
  const char* name;
  e2e::Program program;
  const char* environment;
  int exitCode;              // the whole code, which Linux cuts to its low 8 bits
  const char* errorPattern;  // the whole standard error, with the line ends of the system's runtime library
  std::vector<Platform> platforms;
};

// The input-method support stops the start-up silently with its own code. When a worker thread is
// refused the start-up says why and ends with status 1; when the timer thread is the one refused, the
// program thread already runs the board: it is stopped before the start-up returns, or the process
// would not end. None opens the window.
class StartupThatFails : public e2e::BoardScenarioWith<StartupFailure> {};

TEST_P(StartupThatFails, EndsWithItsCodeAndNoWindow) {
  const StartupFailure& failure = ThisCase();
  board->start({failure.program, {}, {failure.environment}});
  ExpectEnd(failure.exitCode, e2e::kAppearDeadline);
  EXPECT_FALSE(board->windowShown()) << board->log();
  if (const std::optional<e2e::Streams> streams = board->streams()) {
    EXPECT_EQ(streams->output, "");
    EXPECT_TRUE(xharness::matchesWhole(streams->errors, failure.errorPattern)) << streams->errors;
  }
}

constexpr const char* kNoThread = "Unable to create thread: no thread for this test\r?\n";

const StartupFailure kStartupFailures[] = {
    {"CompositionStrip", e2e::Program::BoardWithFaults, "DISPATCH_TEST_FAULT=composition-strip", 601, "", {}},
    {"InputMethodInit", e2e::Program::BoardWithFaults, "DISPATCH_TEST_FAULT=input-method", 602, "", {}},
    {"ProgramThread",
     e2e::Program::BoardWithFaults,
     "DISPATCH_TEST_FAULT=program-thread",
     1,
     kNoThread,
     {Platform::X11, Platform::Web}},
    {"TimerThread",
     e2e::Program::BoardWithFaults,
     "DISPATCH_TEST_FAULT=timer-thread",
     1,
     kNoThread,
     {Platform::X11, Platform::Web}},
    // The page's SDL has one video driver of its own and reads no name of one.
    {"VideoDriver",
     e2e::Program::Board,
     "SDL_VIDEODRIVER=nosuchdriver",
     100,
     "Unable to init SDL: [^\r\n]+\r?\n",
     {Platform::X11, Platform::Windows}},
};

INSTANTIATE_TEST_SUITE_P(, StartupThatFails, e2e::CasesOnTargets(kStartupFailures),
                         e2e::TargetAndCaseName<StartupFailure>);

// The call's first prompt needs two copies of the screen; the first cannot be made. The critical box
// holds the board until its OK, and the board then ends with the critical error's status.
class LineInputWithoutMemory : public e2e::BoardScenario {
 protected:
  void OpenTheCriticalBox() {
    ASSERT_NO_FATAL_FAILURE(StartBoard({e2e::Program::BoardWithFaults, {}, {"DISPATCH_TEST_FAULT=image-copy"}}));
    ASSERT_TRUE(board->type("K"));
    const std::optional<e2e::Box> box = board->waitBox(e2e::kAppearDeadline);
    ASSERT_TRUE(box) << "no box for the snapshot that could not be made:\n" << board->log();
    EXPECT_EQ(box->caption, "Critical Error #16");
    if (box->text) {
      EXPECT_EQ(*box->text, "Out of memory");
    }
    if (box->buttons) {
      EXPECT_EQ(*box->buttons, std::vector<std::string>{"OK"});
    }
  }

  void AnswerOkAndExpectStatusOne() {
    ASSERT_TRUE(board->answerBox(e2e::NamedKey::Enter));
    ExpectEnd(1);
    ExpectNothingWritten();
  }
};

TEST_P(LineInputWithoutMemory, ShowsTheCriticalBoxAndEndsWithStatusOneAfterOk) {
  ASSERT_NO_FATAL_FAILURE(OpenTheCriticalBox());
  EXPECT_FALSE(board->waitEnd(500ms)) << "the process ended before the box was answered";
  EXPECT_TRUE(board->windowOpen());
  AnswerOkAndExpectStatusOne();
}

INSTANTIATE_TEST_SUITE_P(, LineInputWithoutMemory, e2e::OnTargets(), e2e::TargetName);

// The close box starts the shutdown, which waits for the program thread; that thread ends the process
// itself once the box is answered, with the critical error's status.
class ClosedWhileTheCriticalBoxIsOpen : public LineInputWithoutMemory {};

TEST_P(ClosedWhileTheCriticalBoxIsOpen, StillEndsWithStatusOne) {
  ASSERT_NO_FATAL_FAILURE(OpenTheCriticalBox());
  ASSERT_TRUE(board->close());
  EXPECT_FALSE(board->waitEnd(500ms)) << "the process ended before the box was answered";
  AnswerOkAndExpectStatusOne();
}

INSTANTIATE_TEST_SUITE_P(, ClosedWhileTheCriticalBoxIsOpen, e2e::OnTargets({Platform::X11}), e2e::TargetName);

}  // namespace
