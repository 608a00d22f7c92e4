// The statement check, the error report and its dialog, with the test thread as the program thread.
#include "core/statement_check.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/dialog_boxes.h"
#include "support/failing_allocation.h"
#include "support/runtime_reset.h"

namespace {

// Run calls body and then hands lineNumber to Statement_Finish, so the number given here is the
// one a report prints: an error raised in the body of {116, ...} reads "Line:116".
struct Statement {
  uint32_t lineNumber;
  std::function<void()> body;
};

// The words that the check reads (suspendFlags, stopRequested, eventPending and others) outlive a
// test, so they are reset on both sides of it. A test that starts a helper thread joins it before
// its body ends, since the thread uses locals and the fixture.
class StatementCheck : public ::testing::Test {
 protected:
  void SetUp() override { TestRuntime_Reset(); }
  void TearDown() override { TestRuntime_Reset(); }

  // Runs the statements as the board does: each followed by the check while eventPending is set.
  // Counts the statements that ran; an ended program thread leaves by ProgramThreadEnd.
  void Run(const std::vector<Statement>& program) {
    for (const Statement& statement : program) {
      statement.body();
      // Counted before the check, so a statement whose own check holds or ends the thread is
      // already included, and a helper thread can read the count while the check is holding.
      statementsRun.fetch_add(1);
      Statement_Finish(statement.lineNumber);
    }
  }

  // The number is captured by value, as the returned body runs after Raise has returned.
  static std::function<void()> Raise(int32_t number) {
    return [number] { Program_RaiseError(number); };
  }
  static void Nothing() {}

  std::atomic<int> statementsRun{0};
};

TEST_F(StatementCheck, PauseHoldsTheProgramThreadUntilThePauseBitClears) {
  // Sets eventPending before Run counts the statement. A keyboard thread that sees a count of 1
  // and eventPending at 0 therefore knows that the check has taken the event, not that it is still
  // to come.
  auto pressPause = [] {
    suspendFlags.fetch_or(kSuspendPaused);
    eventPending.store(1);
  };
  // Starts at -1, which no count can equal, so a sample that was never taken fails the test.
  std::atomic<int> runWhilePaused{-1};
  std::thread keyboard([&] {
    // The check clears eventPending as it starts; from then on it must hold.
    while (statementsRun.load() == 0 || eventPending.load() != 0) SDL_Delay(1);
    // Time for a check that fails to hold to run statement 2, which would make the sample 2
    // instead of 1.
    SDL_Delay(200);
    runWhilePaused.store(statementsRun.load());
    suspendFlags.store(0);
  });
  Run({{1, pressPause}, {2, Nothing}});
  keyboard.join();
  EXPECT_EQ(runWhilePaused.load(), 1);
  EXPECT_EQ(statementsRun.load(), 2);
}

TEST_F(StatementCheck, StopRequestEndsTheProgramThreadWithoutAnotherStatement) {
  auto requestStop = [] {
    stopRequested.store(1);
    eventPending.store(1);
  };
  // Statements 1 and 2 are counted, then the check after 2 throws out of Run, so the count stays
  // at 2 and statement 3 is not reached.
  EXPECT_THROW(Run({{1, Nothing}, {2, requestStop}, {3, Nothing}}), ProgramThreadEnd);
  EXPECT_EQ(statementsRun.load(), 2);
  EXPECT_EQ(threadsDone.load(), kProgramThreadDone);
}

// Nobody clears the pause bit here, so a check that waited for it without looking at stopRequested
// would hang. Statement 1 still runs, because the check comes after the body.
TEST_F(StatementCheck, StopRequestEndsAPausedProgramThread) {
  suspendFlags.store(kSuspendPaused);
  stopRequested.store(1);
  eventPending.store(1);
  EXPECT_THROW(Run({{1, Nothing}, {2, Nothing}}), ProgramThreadEnd);
  EXPECT_EQ(statementsRun.load(), 1);
}

TEST_F(StatementCheck, ErrorIsReportedOnceWithItsStatementsLine) {
  std::atomic<bool> guardedInSameStatement{false};
  Run({{115, Nothing},
       {116,
        [&] {
          Program_RaiseError(5);
          // Read between the two raises: the error is already pending inside the statement,
          // although its box comes only with the check that follows the body.
          guardedInSameStatement = Statement_ErrorPending();
          Program_RaiseError(9);  // later errors are dropped
        }},
       {117, Nothing}});
  ASSERT_EQ(shownQuestions.size(), 1u);
  EXPECT_EQ(shownQuestions[0].caption, "Unhandled Error #5");
  EXPECT_EQ(shownQuestions[0].text, "Line:116\nIllegal function call\nContinue?");
  // The main loop lets go of a full-screen grab only while the word says a box is up.
  EXPECT_TRUE(shownQuestions[0].markedShown);
  EXPECT_EQ(messageBoxShown.load(), 0u);
  EXPECT_TRUE(guardedInSameStatement);
  EXPECT_EQ(statementsRun.load(), 3);  // Yes went on with line 117
  EXPECT_FALSE(Statement_ErrorPending());
  EXPECT_EQ(eventPending.load(), 0u);
}

// A pending error makes later ones drop, so the second box can name error 11 only if the first
// report cleared error 5.
TEST_F(StatementCheck, EachReportNamesTheErrorOfItsOwnStatement) {
  Run({{64, Raise(5)}, {65, Nothing}, {116, Raise(11)}});
  ASSERT_EQ(shownQuestions.size(), 2u);
  EXPECT_EQ(shownQuestions[0].text, "Line:64\nIllegal function call\nContinue?");
  EXPECT_EQ(shownQuestions[1].caption, "Unhandled Error #11");
  EXPECT_EQ(shownQuestions[1].text, "Line:116\nDivision by zero\nContinue?");
}

TEST_F(StatementCheck, BoxThatCannotBeShownCountsAsYes) {
  questionAnswers = {DialogAnswer::Failed};
  Run({{3, Raise(6)}, {4, Nothing}});
  ASSERT_EQ(shownQuestions.size(), 1u);
  EXPECT_EQ(statementsRun.load(), 2);
  EXPECT_FALSE(Statement_ErrorPending());
  // An unshown box must not be taken for No, which would set endRequested.
  EXPECT_EQ(endRequested.load(), 0);
}

// The main loop alone talks to the window system: the report asks it to bring the window back and
// goes on only once it has, so that the next box comes up in front of the picture.
TEST_F(StatementCheck, YesInFullScreenWaitsForTheMainLoopToBringTheWindowBack) {
  fullScreenMode.store(1);
  std::atomic<int> runWhenAsked{-1};
  std::thread mainLoop([&] {
    while (maximiseRequested.load() == 0) SDL_Delay(1);
    SDL_Delay(50);
    runWhenAsked.store(statementsRun.load());
    // Clearing the word lets the report go on, so the count has to be sampled before this.
    maximiseRequested.store(0);
  });
  Run({{116, Raise(5)}, {117, Nothing}});
  mainLoop.join();
  EXPECT_EQ(runWhenAsked.load(), 1);
  EXPECT_EQ(statementsRun.load(), 2);
}

// No thread plays the main loop here, so a report that asked for the window would wait with nobody
// to clear maximiseRequested.
TEST_F(StatementCheck, FailedBoxInFullScreenAsksForNoWindow) {
  fullScreenMode.store(1);
  questionAnswers = {DialogAnswer::Failed};
  Run({{116, Raise(5)}, {117, Nothing}});
  EXPECT_EQ(maximiseRequested.load(), 0u);
  EXPECT_EQ(statementsRun.load(), 2);
}

TEST_F(StatementCheck, NoAsksForTheEndAndEndsTheProgramThreadOnceStopped) {
  questionAnswers = {DialogAnswer::No};
  // Plays the main side: it stops the program only after seeing kProgramThreadDone. The program
  // thread must therefore set that bit while it still waits after No; setting it only on the stop
  // would leave both threads waiting.
  std::thread mainSide([] {
    while (endRequested.load() == 0) SDL_Delay(1);
    while ((threadsDone.load() & kProgramThreadDone) == 0) SDL_Delay(1);
    stopRequested.store(1);
    eventPending.store(1);
  });
  EXPECT_THROW(Run({{116, Raise(5)}, {117, Nothing}}), ProgramThreadEnd);
  mainSide.join();
  EXPECT_EQ(statementsRun.load(), 1);
  EXPECT_EQ(shownQuestions.size(), 1u);
}

// raised can differ from the number in the caption: 0 and -3 are both reported as error 5.
struct ReportCase {
  int32_t raised;
  const char* caption;
  const char* message;
};

class ReportedNumber : public StatementCheck, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportedNumber, ShowsItsCaptionAndMessage) {
  const ReportCase& c = GetParam();
  Run({{42, Raise(c.raised)}});
  ASSERT_EQ(shownQuestions.size(), 1u);
  EXPECT_EQ(shownQuestions[0].caption, c.caption);
  EXPECT_EQ(shownQuestions[0].text, std::string("Line:42\n") + c.message + "\nContinue?");
}

// Covers numbers below 1, numbers with a text of their own, and numbers without one (15, 77, 261,
// 300), which keep their number in the caption but read "Unprintable error".
INSTANTIATE_TEST_SUITE_P(MessageTable, ReportedNumber,
                         ::testing::Values(ReportCase{0, "Unhandled Error #5", "Illegal function call"},
                                           ReportCase{-3, "Unhandled Error #5", "Illegal function call"},
                                           ReportCase{15, "Unhandled Error #15", "Unprintable error"},
                                           ReportCase{300, "Unhandled Error #300", "Unprintable error"},
                                           ReportCase{1, "Unhandled Error #1", "NEXT without FOR"},
                                           ReportCase{33, "Unhandled Error #33", "Duplicate label"},
                                           ReportCase{35, "Unhandled Error #35", "Subprogram not defined"},
                                           ReportCase{76, "Unhandled Error #76", "Path not found"},
                                           ReportCase{77, "Unhandled Error #77", "Unprintable error"},
                                           ReportCase{258, "Unhandled Error #258", "Invalid handle"},
                                           ReportCase{261, "Unhandled Error #261", "Unprintable error"}));

struct CriticalCase {
  int32_t number;
  const char* shown;  // what the notice box writes, as a regex
};

class CriticalNumber : public ::testing::TestWithParam<CriticalCase> {};

// No Statement_Finish is called: a critical number has to end the process inside
// Program_RaiseError itself. That happens in the death test's child process, so the fixture's
// resets are not needed.
TEST_P(CriticalNumber, ShowsItsBoxAndEndsTheProcessWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CriticalCase& c = GetParam();
  EXPECT_EXIT({ Program_RaiseError(c.number); }, ::testing::ExitedWithCode(1), c.shown);
}

// From 502 on, the caption shows the number less 500: 508 gives #8 and 517 gives #17.
INSTANTIATE_TEST_SUITE_P(
    CriticalTable, CriticalNumber,
    ::testing::Values(CriticalCase{257, "\\[Critical Error #1\\|Out of memory\\]"},
                      CriticalCase{256, "\\[Critical Error\\|Out of stack space\\]"},
                      CriticalCase{259, "\\[Critical Error\\|Cannot find dynamic library file\\]"},
                      CriticalCase{260, "\\[Critical Error\\|Sub/Function does not exist in dynamic library\\]"},
                      CriticalCase{502, "\\[Critical Error #2\\|Out of memory\\]"},
                      CriticalCase{508, "\\[Critical Error #8\\|Out of memory\\]"},
                      CriticalCase{517, "\\[Critical Error #17\\|Out of memory\\]"}));

// The flag is set inside the child, so boxes in the parent process keep working. The anchored
// pattern allows nothing else on standard error.
TEST(CriticalError, BoxThatCannotBeShownLeavesItsCaptionAndTextOnStandardError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        noticeBoxesFail = true;
        Program_RaiseError(513);
      },
      ::testing::ExitedWithCode(1), "^Critical Error #13: Out of memory\n$");
}

// An ordinary second error would be dropped while error 5 is pending; 516 must get through and
// show #16.
TEST(CriticalError, EndsTheProcessEvenWithAnErrorPending) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Program_RaiseError(5);
        Program_RaiseError(516);
      },
      ::testing::ExitedWithCode(1), "Critical Error #16");
}

// The report makes its caption and message before it asks; without memory for them the box names
// the report's texts, not the error being reported.
TEST_F(StatementCheck, ReportWithoutMemoryForItsTextsEndsWithTheBoxOfTheReportsTexts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The failure is armed after the raise and just before the report, so that it hits an allocation
  // of the report. The caption then says #9, not #5.
  EXPECT_EXIT(
      {
        Program_RaiseError(5);
        Allocation_FailNext();
        Program_ReportError();
      },
      ::testing::ExitedWithCode(1), "^\\[Critical Error #9\\|Out of memory\\]\n$");
}

}  // namespace
