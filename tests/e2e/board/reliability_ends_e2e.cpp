// Every way the board ends, from every state it can be in: the close box and the two break keys while
// it runs, while a prompt waits, while it is paused and while the error dialog is open, and the No
// button. Each ends with status 0, and what the window shows until it goes proves that the board ran
// no pass it should not have.
#include <string>

#include "reliability_board.h"

namespace {

using namespace std::chrono_literals;
using reliability::RunningBoard;
using window_cells::TextOf;

enum class BoardState { Running, AtAPrompt, Paused, ShowingTheErrorDialog };
enum class EndAction { CloseBox, CtrlPause, CtrlScrollLock, None };
enum class Answer { None, Yes, No };

struct EndCase {
  const char* name;
  BoardState state;
  EndAction end;
  Answer answer;  // for the dialog state: what the operator answers after the end action
};

// The board's clock moves five passes a minute: a clock that two shots this far apart agree on has
// stopped.
constexpr xharness::Milliseconds kStandingClockInterval = 300ms;
// The process waits for the dialog's answer; it must still run this long after the end action.
constexpr xharness::Milliseconds kWaitsForTheAnswer = 500ms;

class BoardEnd : public RunningBoard, public ::testing::WithParamInterface<EndCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBoard()); }

  void Enter(BoardState state) {
    switch (state) {
      case BoardState::Running: return;
      case BoardState::AtAPrompt:
        ASSERT_TRUE(x.type("K"));
        ASSERT_TRUE(ShowsText(19, 1, kPrompt)) << Rows(19, 19);
        return;
      case BoardState::Paused:
        ASSERT_TRUE(x.key("Pause"));
        ASSERT_TRUE(ClockHasStopped()) << "the pause key did not stop the clock";
        return;
      case BoardState::ShowingTheErrorDialog:
        ASSERT_TRUE(MoveTheCursorOffTheGrid());
        ASSERT_TRUE(x.findWindow(reliability::kErrorCaption, reliability::kAppearDeadline)) << "no error dialog";
        return;
    }
  }

  void Perform(EndAction end) {
    switch (end) {
      case EndAction::CloseBox: ASSERT_TRUE(x.closeWindow(*window)); return;
      case EndAction::CtrlPause:  // the X server delivers it as Break
      case EndAction::CtrlScrollLock:
        ASSERT_TRUE(x.focus(*window));
        ASSERT_TRUE(x.key(end == EndAction::CtrlPause ? "ctrl+Pause" : "ctrl+Scroll_Lock"));
        return;
      case EndAction::None: return;
    }
  }

  std::optional<std::string> ShownClock() {
    if (!ShootUntil([](const xharness::WindowPixels&) { return true; })) return std::nullopt;
    return ClockOf(*lastPicture);
  }

  // Two shots, kStandingClockInterval apart, agree on the clock; it is kept in stoppedClock.
  bool ClockHasStopped() {
    return xharness::waitUntil(
        [&] {
          const std::optional<std::string> before = ShownClock();
          std::this_thread::sleep_for(kStandingClockInterval);
          const std::optional<std::string> after = ShownClock();
          if (!before || !after || *before != *after) return false;
          stoppedClock = *after;
          return true;
        },
        reliability::kAppearDeadline);
  }

  // Shoots the window until it is gone; every shot taken must satisfy stillHolds. The main thread
  // presents nothing once it shuts down, so the shots cover the time up to its last presentation.
  template <class Holds>
  void ShootUntilTheWindowGoes(Holds stillHolds) {
    int shots = 0;
    xharness::waitUntil(
        [&] {
          const std::optional<xharness::WindowPixels> picture = x.windowPixels(*window);
          if (picture && picture->width == window_cells::kWidth && picture->height == window_cells::kHeight) {
            ++shots;
            EXPECT_TRUE(stillHolds(*picture)) << "shot " << shots << " after the end shows another pass";
          }
          return !x.windowExists(*window);
        },
        reliability::kAppearDeadline, 10ms);
  }

  static constexpr const char* kPrompt = "CALL 1,2,3? ";
  std::string stoppedClock;
};

TEST_P(BoardEnd, EndsWithStatusZeroAndRunsNoFurtherPass) {
  const EndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Enter(c.state));
  ASSERT_NO_FATAL_FAILURE(Perform(c.end));

  if (c.state == BoardState::ShowingTheErrorDialog) {
    if (c.end != EndAction::None) {
      EXPECT_FALSE(run->waitExit(kWaitsForTheAnswer)) << "the process ended before the dialog was answered";
    }
    ASSERT_TRUE(AnswerNextDialog(c.answer == Answer::Yes ? "Return" : "n"));
  }
  if (c.state == BoardState::AtAPrompt) {
    ShootUntilTheWindowGoes(
        [](const xharness::WindowPixels& picture) { return TextOf(picture, 19, 1, 12) == kPrompt; });
  }
  // Only the close box leaves a paused board paused: any key press, the Ctrl of a break key
  // among them, ends the pause.
  if (c.state == BoardState::Paused && c.end == EndAction::CloseBox) {
    ShootUntilTheWindowGoes([&](const xharness::WindowPixels& picture) { return ClockOf(picture) == stoppedClock; });
  }
  ExpectEndsWithStatusZero();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BoardEnd,
    ::testing::Values(
        EndCase{"CloseBoxWhileRunning", BoardState::Running, EndAction::CloseBox, Answer::None},
        EndCase{"CtrlPauseWhileRunning", BoardState::Running, EndAction::CtrlPause, Answer::None},
        EndCase{"CtrlScrollLockWhileRunning", BoardState::Running, EndAction::CtrlScrollLock, Answer::None},
        EndCase{"CloseBoxAtAPrompt", BoardState::AtAPrompt, EndAction::CloseBox, Answer::None},
        EndCase{"CtrlPauseAtAPrompt", BoardState::AtAPrompt, EndAction::CtrlPause, Answer::None},
        EndCase{"CtrlScrollLockAtAPrompt", BoardState::AtAPrompt, EndAction::CtrlScrollLock, Answer::None},
        EndCase{"CloseBoxWhilePaused", BoardState::Paused, EndAction::CloseBox, Answer::None},
        EndCase{"CtrlPauseWhilePaused", BoardState::Paused, EndAction::CtrlPause, Answer::None},
        EndCase{"CtrlScrollLockWhilePaused", BoardState::Paused, EndAction::CtrlScrollLock, Answer::None},
        EndCase{"CloseBoxWhileTheDialogIsOpenThenYes", BoardState::ShowingTheErrorDialog, EndAction::CloseBox,
                Answer::Yes},
        EndCase{"CloseBoxWhileTheDialogIsOpenThenNo", BoardState::ShowingTheErrorDialog, EndAction::CloseBox,
                Answer::No},
        EndCase{"CtrlPauseWhileTheDialogIsOpenThenYes", BoardState::ShowingTheErrorDialog, EndAction::CtrlPause,
                Answer::Yes},
        EndCase{"NoInTheDialog", BoardState::ShowingTheErrorDialog, EndAction::None, Answer::No}),
    [](const ::testing::TestParamInfo<EndCase>& endCase) { return std::string(endCase.param.name); });

}  // namespace
