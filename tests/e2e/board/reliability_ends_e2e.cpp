// Every way the board ends, from every state it can be in: the close box and the two break keys while
// it runs, while a prompt waits, while it is paused and while the error dialog is open, and the No
// button. Each ends with status 0, and what the window shows until it goes proves that the board ran
// no pass it should not have. The Linux build goes through every case; the page, which has no close box
// and whose box keeps every key from the board, through the break key at a prompt and while paused; the
// Windows board under Wine through both break keys while it runs (its full-screen tests end it so in full
// screen and under a window manager).
#include <string>
#include <thread>
#include <vector>

#include "e2e/board/running_board.h"

namespace {

using namespace std::chrono_literals;
using e2e::NamedKey;
using e2e::Picture;
using e2e::Platform;
using window_cells::TextOf;

enum class BoardState { Running, AtAPrompt, Paused, ShowingTheErrorDialog };
enum class EndAction { CloseBox, CtrlPause, CtrlScrollLock, None };
enum class Answer { None, Yes, No };

struct EndCase {
  const char* name;
  BoardState state;
  EndAction end;
  Answer answer;  // for the dialog state: what the operator answers after the end action
  std::vector<Platform> platforms;
};

// The board's clock moves five passes a minute: a clock that two shots this far apart agree on has
// stopped.
constexpr xharness::Milliseconds kStandingClockInterval = 300ms;
// The process waits for the dialog's answer; it must still run this long after the end action.
constexpr xharness::Milliseconds kWaitsForTheAnswer = 500ms;

class BoardEnd : public e2e::BoardScenarioWith<EndCase> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartBoard()); }

  void Enter(BoardState state) {
    switch (state) {
      case BoardState::Running: return;
      case BoardState::AtAPrompt:
        ASSERT_TRUE(board->type("K"));
        ASSERT_TRUE(ShowsText(19, 1, e2e::kSlotPrompt)) << Rows(19, 19);
        return;
      case BoardState::Paused:
        ASSERT_TRUE(board->press(NamedKey::Pause));
        ASSERT_TRUE(ClockHasStopped()) << "the pause key did not stop the clock";
        return;
      case BoardState::ShowingTheErrorDialog:
        ASSERT_TRUE(MoveTheCursorOffTheGrid());
        ASSERT_TRUE(board->waitBox(e2e::kAppearDeadline)) << "no error dialog";
        return;
    }
  }

  void Perform(EndAction end) {
    switch (end) {
      case EndAction::CloseBox: ASSERT_TRUE(board->close()); return;
      case EndAction::CtrlPause:  // the X server delivers it as Break, as a browser does; Windows as Cancel
      case EndAction::CtrlScrollLock:
        ASSERT_TRUE(board->focus());
        ASSERT_TRUE(board->press(end == EndAction::CtrlPause ? NamedKey::Pause : NamedKey::ScrollLock, e2e::kCtrl));
        return;
      case EndAction::None: return;
    }
  }

  std::optional<std::string> ShownClock() {
    if (!ShootUntil([](const Picture&) { return true; })) return std::nullopt;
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
        e2e::kAppearDeadline);
  }

  // Shoots the board until its window is gone; every shot taken must satisfy stillHolds. The main thread
  // presents nothing once it shuts down, so the shots cover the time up to its last presentation.
  template <class Holds>
  void ShootUntilTheWindowGoes(Holds stillHolds) {
    int shots = 0;
    xharness::waitUntil(
        [&] {
          const std::optional<Picture> picture = board->shoot();
          if (picture && picture->width == window_cells::kWidth && picture->height == window_cells::kHeight) {
            ++shots;
            EXPECT_TRUE(stillHolds(*picture)) << "shot " << shots << " after the end shows another pass";
          }
          return !board->windowOpen();
        },
        e2e::kAppearDeadline, 10ms);
  }

  std::string stoppedClock;
};

TEST_P(BoardEnd, EndsWithStatusZeroAndRunsNoFurtherPass) {
  const EndCase& c = ThisCase();
  ASSERT_NO_FATAL_FAILURE(Enter(c.state));
  ASSERT_NO_FATAL_FAILURE(Perform(c.end));

  if (c.state == BoardState::ShowingTheErrorDialog) {
    if (c.end != EndAction::None) {
      EXPECT_FALSE(board->waitEnd(kWaitsForTheAnswer)) << "the process ended before the dialog was answered";
    }
    ASSERT_TRUE(board->answerBox(c.answer == Answer::Yes ? e2e::Key(NamedKey::Enter) : e2e::Key('n')));
  }
  if (c.state == BoardState::AtAPrompt) {
    ShootUntilTheWindowGoes([](const Picture& picture) { return TextOf(picture, 19, 1, 12) == e2e::kSlotPrompt; });
  }
  // Only the close box leaves a paused board paused: any key press, the Ctrl of a break key
  // among them, ends the pause.
  if (c.state == BoardState::Paused && c.end == EndAction::CloseBox) {
    ShootUntilTheWindowGoes([&](const Picture& picture) { return ClockOf(picture) == stoppedClock; });
  }
  ExpectEnd(0);
  ExpectNothingWritten();
}

const EndCase kEnds[] = {
    {"CloseBoxWhileRunning", BoardState::Running, EndAction::CloseBox, Answer::None, {Platform::X11}},
    // The page's own test ends it so too (tests/e2e/web/).
    {"CtrlPauseWhileRunning",
     BoardState::Running,
     EndAction::CtrlPause,
     Answer::None,
     {Platform::X11, Platform::Windows}},
    {"CtrlScrollLockWhileRunning",
     BoardState::Running,
     EndAction::CtrlScrollLock,
     Answer::None,
     {Platform::X11, Platform::Windows}},
    {"CloseBoxAtAPrompt", BoardState::AtAPrompt, EndAction::CloseBox, Answer::None, {Platform::X11}},
    {"CtrlPauseAtAPrompt", BoardState::AtAPrompt, EndAction::CtrlPause, Answer::None, {Platform::X11, Platform::Web}},
    {"CtrlScrollLockAtAPrompt", BoardState::AtAPrompt, EndAction::CtrlScrollLock, Answer::None, {Platform::X11}},
    {"CloseBoxWhilePaused", BoardState::Paused, EndAction::CloseBox, Answer::None, {Platform::X11}},
    {"CtrlPauseWhilePaused", BoardState::Paused, EndAction::CtrlPause, Answer::None, {Platform::X11, Platform::Web}},
    {"CtrlScrollLockWhilePaused", BoardState::Paused, EndAction::CtrlScrollLock, Answer::None, {Platform::X11}},
    {"CloseBoxWhileTheDialogIsOpenThenYes",
     BoardState::ShowingTheErrorDialog,
     EndAction::CloseBox,
     Answer::Yes,
     {Platform::X11}},
    {"CloseBoxWhileTheDialogIsOpenThenNo",
     BoardState::ShowingTheErrorDialog,
     EndAction::CloseBox,
     Answer::No,
     {Platform::X11}},
    {"CtrlPauseWhileTheDialogIsOpenThenYes",
     BoardState::ShowingTheErrorDialog,
     EndAction::CtrlPause,
     Answer::Yes,
     {Platform::X11}},
    {"NoInTheDialog", BoardState::ShowingTheErrorDialog, EndAction::None, Answer::No, {Platform::X11}},
};

INSTANTIATE_TEST_SUITE_P(, BoardEnd, e2e::CasesOnTargets(kEnds), e2e::TargetAndCaseName<EndCase>);

}  // namespace
